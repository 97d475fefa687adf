// The colour reading of a formula's value (波色, and the colour half of 半波) is one rule for the
// calculations, the verification run's next-draw text and the formula grid's category view: over
// the values -100 to 300 (halves included, which round half to even) all three name the same
// colour in every edition, colour order and residue/by-number setting, and that colour is the one
// recorded here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/lookup.h"
#include "calc/category_reading.h"
#include "grids/category_value.h"
#include "support/next_draw_fixture.h"
#include "verify/leizhi.h"

namespace {

const char* const kColourWord[3] = {"红", "蓝", "绿"};

// Per whole value -100 .. 300 (lines of 100 values: -100 .. -1, 0 .. 99, 100 .. 199, 200 .. 299,
// then 300): the 波色 colour (0 红, 1 蓝, 2 绿) and the 半波 slot (2 × colour + odd).
struct Recorded {
    const char* bose;
    const char* banbo;
};

// By residue, for the colour orders 红 蓝 绿 = 0 1 2, 1 2 3 and 2 0 1: a negative residue is green.
const Recorded kByResidue[3] = {
    {
        "2022022022022022022022022022022022022022022022022022022022022022022022022022022022022022022022022022"
        "0120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120"
        "1201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201"
        "2012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012"
        "0",
        "4541054541054541054541054541054541054541054541054541054541054541054541054541054541054541054541054541"
        "0123450123450123450123450123450123450123450123450123450123450123450123450123450123450123450123450123"
        "4501234501234501234501234501234501234501234501234501234501234501234501234501234501234501234501234501"
        "2345012345012345012345012345012345012345012345012345012345012345012345012345012345012345012345012345"
        "0"},
    {
        "2222222222222222222222222222222222222222222222222222222222222222222222222222222222222222222222222222"
        "2012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012"
        "0120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120"
        "1201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201"
        "2",
        "4545454545454545454545454545454545454545454545454545454545454545454545454545454545454545454545454545"
        "4501234501234501234501234501234501234501234501234501234501234501234501234501234501234501234501234501"
        "2345012345012345012345012345012345012345012345012345012345012345012345012345012345012345012345012345"
        "0123450123450123450123450123450123450123450123450123450123450123450123450123450123450123450123450123"
        "4"},
    {
        "2122122122122122122122122122122122122122122122122122122122122122122122122122122122122122122122122122"
        "1201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201201"
        "2012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012012"
        "0120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120120"
        "1",
        "4543254543254543254543254543254543254543254543254543254543254543254543254543254543254543254543254543"
        "2345012345012345012345012345012345012345012345012345012345012345012345012345012345012345012345012345"
        "0123450123450123450123450123450123450123450123450123450123450123450123450123450123450123450123450123"
        "4501234501234501234501234501234501234501234501234501234501234501234501234501234501234501234501234501"
        "2"},
};
// By the number ((v - 1) Mod 49) + 1 that the value stands for, whatever the order: a number
// below 1 is green.
const Recorded kByNumber = {
    "2220222222222222222222222222222222222222222222222222022222222222222222222222222222222222222222222222"
    "2001122001120011220012200112200122001122011220011200112200112001122001220011220012200112201122001120"
    "0112200112001122001220011220012200112201122001120011220011200112200122001122001220011220112200112001"
    "1220011200112200122001122001220011220112200112001122001120011220012200112200122001122011220011200112"
    "2",
    "4541454545454545454545454545454545454545454545454545054545454545454545454545454545454545454545454545"
    "4103254103250123450125410325410345012345032541032501234501234103254103450123450125410325412345012341"
    "0325410325012345012541032541034501234503254103250123450123410325410345012345012541032541234501234103"
    "2541032501234501254103254103450123450325410325012345012341032541034501234501254103254123450123410325"
    "4"};

class ColourReading : public testfix::NextDrawFixture {
protected:
    struct Order {
        int16_t red, blue, green;
    };

    static void setOrder(const Order& o)
    {
        app::Module1& m = app::m1();
        m.intBsHong = o.red;
        m.intBsLan = o.blue;
        m.intBsLv = o.green;
    }

    // The colours of the numbers of a list (each followed by a blank); -1 for an entry that is no
    // number 1..49.
    static std::set<int> coloursOf(const QString& list)
    {
        std::set<int> out;
        for (const QString& t : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = t.toInt(&ok);
            out.insert(ok && n >= 1 && n <= 49 ? app::colourOf(n) : -1);
        }
        return out;
    }

    // The 波色 colours and 半波 slots that every reader agrees on over -100 .. 300; a
    // disagreement fails the test.
    static void readAll(const verify::NextDrawZodiac& z, std::string& bose, std::string& banbo)
    {
        bose.clear();
        banbo.clear();
        const calc::ReadingContext ctx = calc::ReadingContext::of(app::m1(), z.year);
        static const QString* fixedLists[3] = {&app::strHongBo, &app::strLanBo, &app::strLvBo};
        for (int twice = -200; twice <= 600; ++twice) {
            const double v = twice / 2.0;
            const auto where = [&] { return "value " + std::to_string(v); };

            // 波色: slot colour + 1, the colour's word, the colour's fixed list.
            const auto kill = calc::readValue(v, calc::maBose, calc::VerdictKind::Kill, ctx);
            const auto keep = calc::readValue(v, calc::maBose, calc::VerdictKind::Keep, ctx);
            const verify::NextDrawText next = verify::LeizhiHaoma(v, calc::maBose, z);
            const grids::ValueTexts view = grids::categoryValueTexts(v, calc::maBose, z);
            if (!kill || !keep || kill->slot < 1 || kill->slot > 3) {
                ADD_FAILURE() << "no 波色 reading at " << where();
                return;
            }
            const int c = kill->slot - 1;
            const QString word = QString::fromUtf8(kColourWord[c]);
            EXPECT_EQ(keep->slot, kill->slot) << where();
            EXPECT_EQ(kill->text, word) << where();
            EXPECT_EQ(keep->text, word) << where();
            EXPECT_EQ(next.value, word) << where();
            EXPECT_EQ(next.numbers, *fixedLists[c]) << where();
            EXPECT_EQ(view.jsz, word) << where();
            EXPECT_EQ(view.haoma, *fixedLists[c]) << where();

            // 半波: slot 2 × colour + odd, the colour's word and 双 / 单, numbers of that colour only
            // (the list of a negative odd value is empty).
            const auto hKill = calc::readValue(v, calc::maBanbo, calc::VerdictKind::Kill, ctx);
            const auto hKeep = calc::readValue(v, calc::maBanbo, calc::VerdictKind::Keep, ctx);
            const verify::NextDrawText hNext = verify::LeizhiHaoma(v, calc::maBanbo, z);
            const grids::ValueTexts hView = grids::categoryValueTexts(v, calc::maBanbo, z);
            if (!hKill || !hKeep || hKill->slot < 0 || hKill->slot > 5) {
                ADD_FAILURE() << "no 半波 reading at " << where();
                return;
            }
            const int hc = hKill->slot / 2;
            const QString hWord = QString::fromUtf8(kColourWord[hc]) +
                                  (hKill->slot % 2 == 0 ? QStringLiteral("双") : QStringLiteral("单"));
            EXPECT_EQ(hKeep->slot, hKill->slot) << where();
            EXPECT_EQ(hKill->text, hWord) << where();
            EXPECT_EQ(hKeep->text, hWord) << where();
            EXPECT_EQ(hNext.value, hWord) << where();
            EXPECT_EQ(hView.jsz, hWord) << where();
            for (int listed : coloursOf(hNext.numbers)) EXPECT_EQ(listed, hc) << where() << " " << hNext.numbers.toStdString();
            EXPECT_EQ(hView.haoma, hNext.numbers) << where();

            if (twice % 2 == 0) {
                bose += char('0' + c);
                banbo += char('0' + hKill->slot);
            }
        }
    }
};

TEST_F(ColourReading, AllReadersAgreeInEverySetting)
{
    const verify::NextDrawZodiac z = zodiac2015();
    const Order orders[3] = {{0, 1, 2}, {1, 2, 3}, {2, 0, 1}};
    for (app::Banben edition : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma}) {
        for (int o = 0; o < 3; ++o) {
            setUpEdition(edition);
            setOrder(orders[o]);
            const std::string what = "edition " + std::to_string(edition) + " order " + std::to_string(o);
            std::string bose, banbo;
            app::m1().bolBsQzSetup = true;
            readAll(z, bose, banbo);
            EXPECT_EQ(bose, kByResidue[o].bose) << what << " by residue";
            EXPECT_EQ(banbo, kByResidue[o].banbo) << what << " by residue";
            app::m1().bolBsQzSetup = false;
            readAll(z, bose, banbo);
            EXPECT_EQ(bose, kByNumber.bose) << what << " by number";
            EXPECT_EQ(banbo, kByNumber.banbo) << what << " by number";
        }
    }
}

}  // namespace
