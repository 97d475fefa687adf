// The 段数 reading of a formula's value (the segment by the value's remainder by 7, shown from 0 or
// from 1) by the calculations (kill and keep) and by the verification run's next-draw text: over
// the whole values -100 to 300, in every edition and segment base, each names the segment recorded
// here. (The formula grid's category view shows the next-draw text of 段数 as it stands.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "calc/category_reading.h"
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

TEST_F(SegmentReading, EveryReaderNamesTheRecordedSegmentInEverySetting)
{
    const verify::NextDrawZodiac z = zodiac2015();
    for (app::Banben edition : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma}) {
        for (int16_t dsIni : {0, 1}) {
            setUpEdition(edition);
            app::m1().intDsIni = dsIni;
            const calc::ReadingContext ctx = calc::ReadingContext::of(app::m1(), z.year);
            const std::string what = "edition " + std::to_string(edition) + " base " + std::to_string(dsIni);
            // The texts joined with blanks, and the slots (the remainder by 7).
            std::string recorded, recordedSlots, killSlot, killText, keepSlot, keepText, next;
            for (int v = -100; v <= 300; ++v) {
                recorded += std::string(kSegment[dsIni][v < 0][std::abs(v % 7)]) + ' ';
                recordedSlots += std::to_string(v % 7) + ' ';
                const auto kill = calc::readValue(v, calc::maDuanshu, calc::VerdictKind::Kill, ctx);
                const auto keep = calc::readValue(v, calc::maDuanshu, calc::VerdictKind::Keep, ctx);
                killSlot += (kill ? std::to_string(kill->slot) : "?") + ' ';
                killText += (kill ? kill->text.toStdString() : "?") + ' ';
                keepSlot += (keep ? std::to_string(keep->slot) : "?") + ' ';
                keepText += (keep ? keep->text.toStdString() : "?") + ' ';
                next += verify::LeizhiHaoma(v, calc::maDuanshu, z).value.toStdString() + ' ';
            }
            EXPECT_EQ(killSlot, recordedSlots) << what << " kill slot";
            EXPECT_EQ(keepSlot, recordedSlots) << what << " keep slot";
            using Reader = std::pair<const char*, const std::string*>;
            for (const auto& [name, got] :
                 {Reader{"kill text", &killText}, Reader{"keep text", &keepText}, Reader{"next-draw text", &next}})
                EXPECT_EQ(*got, recorded) << what << " " << name;
        }
    }
}

}  // namespace
