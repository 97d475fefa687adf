// The five-element reading of a formula's value is one rule for the calculations, the verification
// run's next-draw text and the formula grid's category view: over the values -100 to 300 (halves
// included, which round half to even) all three name the same element in every edition, element
// base, element table and by-number setting, and that element is the one recorded here.
#include <gtest/gtest.h>

#include "calc/category_reading.h"
#include "grids/category_value.h"
#include "support/next_draw_fixture.h"
#include "verify/leizhi.h"

namespace {

const char* const kElementWord[5] = {"金", "木", "水", "火", "土"};

// Element digit (0 金 .. 4 土) per whole value, by setting; each string holds the values -100 .. -1,
// 0 .. 99, 100 .. 199, 200 .. 299 and 300.
// By remainder, element base 0 and 1 (the element table does not matter): a negative remainder
// is no element's value.
const char* const kByRemainder[2] = {
    "0444404444044440444404444044440444404444044440444404444044440444404444044440444404444044440444404444"
    "0123401234012340123401234012340123401234012340123401234012340123401234012340123401234012340123401234"
    "0123401234012340123401234012340123401234012340123401234012340123401234012340123401234012340123401234"
    "0123401234012340123401234012340123401234012340123401234012340123401234012340123401234012340123401234"
    "0",
    "4444444444444444444444444444444444444444444444444444444444444444444444444444444444444444444444444444"
    "4012340123401234012340123401234012340123401234012340123401234012340123401234012340123401234012340123"
    "4012340123401234012340123401234012340123401234012340123401234012340123401234012340123401234012340123"
    "4012340123401234012340123401234012340123401234012340123401234012340123401234012340123401234012340123"
    "4",
};
// By number (either element base), with the fixture's table and with the table whose 7, 19 and 44
// join no element: a number below 1 and a number no list holds read 土.
const char* const kByNumber[2] = {
    "4440444444444444444444444444444444444444444444444444044444444444444444444444444444444444444444444444"
    "4000000000000111111111122222222223333333344444444400000000000011111111112222222222333333334444444440"
    "0000000000011111111112222222222333333334444444440000000000001111111111222222222233333333444444444000"
    "0000000001111111111222222222233333333444444444000000000000111111111122222222223333333344444444400000"
    "0",
    "4440444444444444444444444444444444444444444444444444044444444444444444444444444444444444444444444444"
    "4000000400000111111411122222222223333333344444444400000040000011111141112222222222333333334444444440"
    "0000040000011111141112222222222333333334444444440000004000001111114111222222222233333333444444444000"
    "0004000001111114111222222222233333333444444444000000400000111111411122222222223333333344444444400000"
    "0",
};

class ElementReading : public testfix::NextDrawFixture {
protected:
    // Numbers 7, 19 and 44 get a value that is no element's, so no list holds them.
    static void leaveNumbersOut()
    {
        app::Module1& m = app::m1();
        for (int n : {7, 19, 44}) m.intHmWx[size_t(n)] = 9;
        app::buildWxHaoma();
    }

    // The element digits that every reader agrees on over -100 .. 300; a disagreement fails the test.
    static std::string readAll(const verify::NextDrawZodiac& z)
    {
        std::string digits;
        const calc::ReadingContext ctx = calc::ReadingContext::of(app::m1(), z.year);
        for (int twice = -200; twice <= 600; ++twice) {
            const double v = twice / 2.0;
            const auto kill = calc::readValue(v, calc::maWuxing, calc::VerdictKind::Kill, ctx);
            const auto keep = calc::readValue(v, calc::maWuxing, calc::VerdictKind::Keep, ctx);
            const QString next = verify::LeizhiHaoma(v, calc::maWuxing, z).value;
            const QString view = grids::categoryValueTexts(v, calc::maWuxing, z).jsz;
            const auto where = [&] { return "value " + std::to_string(v); };
            if (!kill || !keep) {
                ADD_FAILURE() << "no reading at " << where();
                return {};
            }
            const int e = kill->slot - 1;
            if (e < 0 || e > 4) {
                ADD_FAILURE() << "slot " << kill->slot << " at " << where();
                return {};
            }
            const QString word = QString::fromUtf8(kElementWord[e]);
            EXPECT_EQ(keep->slot, kill->slot) << where();
            EXPECT_EQ(kill->text, word) << where();
            EXPECT_EQ(keep->text, word) << where();
            EXPECT_EQ(next, word) << where();
            EXPECT_EQ(view, word) << where();
            if (twice % 2 == 0) digits += char('0' + e);
        }
        return digits;
    }
};

TEST_F(ElementReading, AllReadersAgreeInEverySetting)
{
    const verify::NextDrawZodiac z = zodiac2015();
    for (app::Banben edition : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma}) {
        for (int16_t base : {0, 1}) {
            for (bool gaps : {false, true}) {
                setUpEdition(edition);
                setBases(0, base);
                if (gaps) leaveNumbersOut();
                const std::string what = "edition " + std::to_string(edition) + " base " + std::to_string(base) +
                                         (gaps ? " with gaps" : "");
                app::m1().bolWxQzSetup = false;
                EXPECT_EQ(readAll(z), kByRemainder[base]) << what << " by remainder";
                app::m1().bolWxQzSetup = true;
                EXPECT_EQ(readAll(z), kByNumber[gaps ? 1 : 0]) << what << " by number";
            }
        }
    }
}

}  // namespace
