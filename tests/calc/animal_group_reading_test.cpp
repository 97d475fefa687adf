// The 畜兽 reading of a formula's value (牲畜 or 野兽 by the sign the value points to from the
// zodiac year) by the calculations (kill and keep) and by the verification run's next-draw text:
// over the whole values -100 to 300, in every edition, zodiac base and zodiac year, each names the
// group recorded here. (The formula grid's category view shows the next-draw text of 畜兽 as it
// stands.)
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "calc/category_reading.h"
#include "support/next_draw_fixture.h"
#include "verify/leizhi.h"

namespace {

// Per zodiac year 2015 .. 2026, the group of the whole values 0 .. 11 (0 牲畜, 1 野兽), whatever
// the zodiac base: value r points to the sign r places before the year's (2015 羊: 0 羊, 1 马,
// 2 蛇, ...). Any other value reads as its remainder by 12, a negative one as that remainder plus 12.
const char* const kGroupByYear[12] = {
    "001111010001",   // 2015
    "100111101000",   // 2016
    "010011110100",   // 2017
    "001001111010",   // 2018
    "000100111101",   // 2019
    "100010011110",   // 2020
    "010001001111",   // 2021
    "101000100111",   // 2022
    "110100010011",   // 2023
    "111010001001",   // 2024
    "111101000100",   // 2025
    "011110100010",   // 2026
};

class AnimalGroupReading : public testfix::NextDrawFixture {};

char digitOfWord(const QString& text)
{
    return text == QStringLiteral("牲畜") ? '0' : text == QStringLiteral("野兽") ? '1' : '?';
}

TEST_F(AnimalGroupReading, EveryReaderNamesTheRecordedGroupInEverySetting)
{
    for (app::Banben edition : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma}) {
        for (int16_t sxIni : {0, 1}) {
            for (int32_t year = 2015; year <= 2026; ++year) {
                setUpEdition(edition);
                app::m1().intSxIni = sxIni;
                app::buildSxShunxu();
                const verify::NextDrawZodiac z{year, verify::activeZodiacValues(year)};
                const calc::ReadingContext ctx = calc::ReadingContext::of(app::m1(), year);
                const std::string what =
                    "edition " + std::to_string(edition) + " base " + std::to_string(sxIni) + " year " + std::to_string(year);
                const std::string pattern = kGroupByYear[year - 2015];
                std::string recorded, killSlot, killText, keepSlot, keepText, next;
                for (int v = -100; v <= 300; ++v) {
                    recorded += pattern[size_t(((v % 12) + 12) % 12)];
                    const auto kill = calc::readValue(v, calc::maChushou, calc::VerdictKind::Kill, ctx);
                    const auto keep = calc::readValue(v, calc::maChushou, calc::VerdictKind::Keep, ctx);
                    killSlot += kill ? char('0' + kill->slot) : '?';
                    killText += kill ? digitOfWord(kill->text) : '?';
                    keepSlot += keep ? char('0' + keep->slot) : '?';
                    keepText += keep ? digitOfWord(keep->text) : '?';
                    const verify::NextDrawText t = verify::LeizhiHaoma(v, calc::maChushou, z);
                    next += digitOfWord(t.value);
                    EXPECT_FALSE(t.numbers.isEmpty()) << what << " value " << v;
                }
                using Reader = std::pair<const char*, const std::string*>;
                for (const auto& [name, got] : {Reader{"kill slot", &killSlot}, Reader{"kill text", &killText},
                                                Reader{"keep slot", &keepSlot}, Reader{"keep text", &keepText},
                                                Reader{"next-draw text", &next}})
                    EXPECT_EQ(*got, recorded) << what << " " << name;
            }
        }
    }
}

}  // namespace
