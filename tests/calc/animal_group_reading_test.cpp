// The 畜兽 reading of a formula's value (牲畜 or 野兽 by the sign the value points to from the
// zodiac year) is one rule for the calculations, the verification run's next-draw text and the
// formula grid's category view: over the values -100 to 300 (halves included, which round half to
// even) all three name the same group in every edition, zodiac base and zodiac year, and that
// group is the one recorded here.
#include <gtest/gtest.h>

#include <string>

#include "calc/category_reading.h"
#include "grids/category_value.h"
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

TEST_F(AnimalGroupReading, AllReadersAgreeInEverySetting)
{
    for (app::Banben edition : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma}) {
        for (int16_t sxIni : {0, 1}) {
            for (int32_t year = 2015; year <= 2026; ++year) {
                setUpEdition(edition);
                app::m1().intSxIni = sxIni;
                app::buildSxShunxu();
                const verify::NextDrawZodiac z{year, verify::activeZodiacValues(year)};
                const calc::ReadingContext ctx = calc::ReadingContext::of(app::m1(), year);
                const std::string pattern = kGroupByYear[year - 2015];
                std::string whole;
                for (int twice = -200; twice <= 600; ++twice) {
                    const double v = twice / 2.0;
                    const std::string where = "edition " + std::to_string(edition) + " base " +
                                              std::to_string(sxIni) + " year " + std::to_string(year) +
                                              " value " + std::to_string(v);
                    const auto kill = calc::readValue(v, calc::maChushou, calc::VerdictKind::Kill, ctx);
                    const auto keep = calc::readValue(v, calc::maChushou, calc::VerdictKind::Keep, ctx);
                    const verify::NextDrawText next = verify::LeizhiHaoma(v, calc::maChushou, z);
                    const grids::ValueTexts view = grids::categoryValueTexts(v, calc::maChushou, z);
                    if (!kill || !keep || kill->slot < 0 || kill->slot > 1) {
                        ADD_FAILURE() << "no reading at " << where;
                        return;
                    }
                    const QString word = kill->slot == 0 ? QStringLiteral("牲畜") : QStringLiteral("野兽");
                    EXPECT_EQ(keep->slot, kill->slot) << where;
                    EXPECT_EQ(kill->text, word) << where;
                    EXPECT_EQ(keep->text, word) << where;
                    EXPECT_EQ(next.value, word) << where;
                    EXPECT_EQ(view.jsz, word) << where;
                    EXPECT_FALSE(next.numbers.isEmpty()) << where;
                    EXPECT_EQ(view.haoma, next.numbers) << where;
                    if (twice % 2 == 0) {
                        const int w = twice / 2;
                        const char recorded = pattern[size_t(((w % 12) + 12) % 12)];
                        EXPECT_EQ(char('0' + kill->slot), recorded) << where;
                        if (w >= 0 && w < 12) whole += char('0' + kill->slot);
                    }
                }
                EXPECT_EQ(whole, pattern) << "year " << year;
            }
        }
    }
}

}  // namespace
