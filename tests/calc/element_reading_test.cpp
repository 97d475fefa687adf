// The five-element reading of a formula's value by the calculations (kill and keep), the
// verification run's next-draw text and the formula grid's category view, which names the element
// on its own: over the whole values -100 to 300, in every edition, element base, element table and
// by-number setting, each names the element recorded here.
#include <gtest/gtest.h>

#include <string>
#include <utility>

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

    static char digitOfWord(const QString& text)
    {
        for (int e = 0; e < 5; ++e)
            if (text == QString::fromUtf8(kElementWord[e])) return char('0' + e);
        return '?';
    }

    // Every reader's element per whole value -100 .. 300 against the recorded digits.
    static void expectRecorded(const verify::NextDrawZodiac& z, const std::string& recorded, const std::string& what)
    {
        const calc::ReadingContext ctx = calc::ReadingContext::of(app::m1(), z.year);
        std::string killSlot, killText, keepSlot, keepText, next, view;
        for (int v = -100; v <= 300; ++v) {
            const auto kill = calc::readValue(v, calc::maWuxing, calc::VerdictKind::Kill, ctx);
            const auto keep = calc::readValue(v, calc::maWuxing, calc::VerdictKind::Keep, ctx);
            killSlot += kill ? char('0' + kill->slot - 1) : '?';
            killText += kill ? digitOfWord(kill->text) : '?';
            keepSlot += keep ? char('0' + keep->slot - 1) : '?';
            keepText += keep ? digitOfWord(keep->text) : '?';
            next += digitOfWord(verify::LeizhiHaoma(v, calc::maWuxing, z).value);
            view += digitOfWord(grids::categoryValueTexts(v, calc::maWuxing, z).jsz);
        }
        using Reader = std::pair<const char*, const std::string*>;
        for (const auto& [name, got] : {Reader{"kill slot", &killSlot}, Reader{"kill text", &killText},
                                        Reader{"keep slot", &keepSlot}, Reader{"keep text", &keepText},
                                        Reader{"next-draw text", &next}, Reader{"category view", &view}})
            EXPECT_EQ(*got, recorded) << what << " " << name;
    }
};

TEST_F(ElementReading, EveryReaderNamesTheRecordedElementInEverySetting)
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
                expectRecorded(z, kByRemainder[base], what + " by remainder");
                app::m1().bolWxQzSetup = true;
                expectRecorded(z, kByNumber[gaps ? 1 : 0], what + " by number");
            }
        }
    }
}

}  // namespace
