// The 段数 reading of a formula's value (the segment by the value's remainder by 7, shown from 0 or
// from 1) is one rule for the calculations, the verification run's next-draw text and the formula
// grid's category view: over the values -100 to 300 (halves included, which round half to even)
// all three name the same segment in every edition and segment base, and that segment is the one
// recorded here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calc/category_reading.h"
#include "grids/category_value.h"
#include "support/next_draw_fixture.h"
#include "verify/leizhi.h"

namespace {

// The segment shown for a whole value by its remainder by 7 (0, 1 .. 6 for a value of at least 0;
// 0, -1 .. -6 for a negative one), per segment base (intDsIni 0, 1).
const char* const kSegment[2][2][7] = {
    {{"0", "1", "2", "3", "4", "5", "6"}, {"0", "-1", "-2", "-3", "-4", "-5", "-6"}},
    {{"7", "1", "2", "3", "4", "5", "6"}, {"7", "6", "5", "4", "3", "2", "1"}},
};

class SegmentReading : public testfix::NextDrawFixture {};

TEST_F(SegmentReading, AllReadersAgreeInEverySetting)
{
    const verify::NextDrawZodiac z = zodiac2015();
    for (app::Banben edition : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma}) {
        for (int16_t dsIni : {0, 1}) {
            setUpEdition(edition);
            app::m1().intDsIni = dsIni;
            const calc::ReadingContext ctx = calc::ReadingContext::of(app::m1(), z.year);
            for (int twice = -200; twice <= 600; ++twice) {
                const double v = twice / 2.0;
                const std::string where = "edition " + std::to_string(edition) + " base " + std::to_string(dsIni) +
                                          " value " + std::to_string(v);
                const auto kill = calc::readValue(v, calc::maDuanshu, calc::VerdictKind::Kill, ctx);
                const auto keep = calc::readValue(v, calc::maDuanshu, calc::VerdictKind::Keep, ctx);
                const verify::NextDrawText next = verify::LeizhiHaoma(v, calc::maDuanshu, z);
                const grids::ValueTexts view = grids::categoryValueTexts(v, calc::maDuanshu, z);
                if (!kill || !keep) {
                    ADD_FAILURE() << "no reading at " << where;
                    return;
                }
                EXPECT_EQ(keep->slot, kill->slot) << where;
                EXPECT_EQ(keep->text, kill->text) << where;
                EXPECT_EQ(next.value, kill->text) << where;
                EXPECT_EQ(view.jsz, kill->text) << where;
                if (twice % 2 == 0) {
                    const int w = twice / 2;
                    EXPECT_EQ(kill->slot, w % 7) << where;
                    EXPECT_EQ(kill->text.toStdString(), kSegment[dsIni][w < 0][std::abs(w % 7)]) << where;
                }
            }
        }
    }
}

}  // namespace
