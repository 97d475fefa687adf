// The colour reading of a formula's value (波色, and the colour half of 半波) by the calculations
// (kill and keep) and by the verification run's next-draw text: over the whole values -100 to 300,
// in every edition, colour order and residue/by-number setting, each names the colour recorded here,
// and the next-draw text lists that colour's numbers. (The formula grid's category view shows the
// next-draw text of these categories as it stands.)
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "app/lookup.h"
#include "calc/category_reading.h"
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

    // What one reader names for each whole value -100 .. 300, a digit per value ('?' for no reading
    // or a text that is no colour's).
    struct Read {
        std::string slot, text;
    };

    static char digitOfWord(const QString& text, const QString* suffixes = nullptr)
    {
        for (int c = 0; c < 3; ++c)
            for (int odd = 0; odd < (suffixes ? 2 : 1); ++odd)
                if (text == QString::fromUtf8(kColourWord[c]) + (suffixes ? suffixes[odd] : QString()))
                    return char('0' + (suffixes ? 2 * c + odd : c));
        return '?';
    }

    // Every reader of 波色 and 半波 against the recorded colours; the next-draw lists: 波色 the
    // colour's fixed list, 半波 numbers of that colour only (the list of a negative odd value is
    // empty).
    static void expectRecorded(const verify::NextDrawZodiac& z, const Recorded& recorded, const std::string& what)
    {
        const calc::ReadingContext ctx = calc::ReadingContext::of(app::m1(), z.year);
        static const QString* fixedLists[3] = {&app::strHongBo, &app::strLanBo, &app::strLvBo};
        const QString parity[2] = {QStringLiteral("双"), QStringLiteral("单")};
        Read kill, keep, hKill, hKeep;
        std::string next, hNext;
        for (int v = -100; v <= 300; ++v) {
            const std::string where = what + " value " + std::to_string(v);
            const int c = recorded.bose[v + 100] - '0', h = recorded.banbo[v + 100] - '0';
            for (auto [kind, out, hOut] : {std::tuple{calc::VerdictKind::Kill, &kill, &hKill},
                                           std::tuple{calc::VerdictKind::Keep, &keep, &hKeep}}) {
                const auto r = calc::readValue(v, calc::maBose, kind, ctx);
                out->slot += r ? char('0' + r->slot - 1) : '?';
                out->text += r ? digitOfWord(r->text) : '?';
                const auto hr = calc::readValue(v, calc::maBanbo, kind, ctx);
                hOut->slot += hr ? char('0' + hr->slot) : '?';
                hOut->text += hr ? digitOfWord(hr->text, parity) : '?';
            }
            const verify::NextDrawText t = verify::LeizhiHaoma(v, calc::maBose, z);
            next += digitOfWord(t.value);
            EXPECT_EQ(t.numbers, *fixedLists[c]) << where;
            const verify::NextDrawText ht = verify::LeizhiHaoma(v, calc::maBanbo, z);
            hNext += digitOfWord(ht.value, parity);
            for (int listed : coloursOf(ht.numbers)) EXPECT_EQ(listed, h / 2) << where << " " << ht.numbers.toStdString();
        }
        using Reader = std::pair<const char*, const std::string*>;
        for (const auto& [name, got] : {Reader{"kill slot", &kill.slot}, Reader{"kill text", &kill.text},
                                        Reader{"keep slot", &keep.slot}, Reader{"keep text", &keep.text},
                                        Reader{"next-draw text", &next}})
            EXPECT_EQ(*got, recorded.bose) << what << " 波色 " << name;
        for (const auto& [name, got] : {Reader{"kill slot", &hKill.slot}, Reader{"kill text", &hKill.text},
                                        Reader{"keep slot", &hKeep.slot}, Reader{"keep text", &hKeep.text},
                                        Reader{"next-draw text", &hNext}})
            EXPECT_EQ(*got, recorded.banbo) << what << " 半波 " << name;
    }
};

TEST_F(ColourReading, EveryReaderNamesTheRecordedColourInEverySetting)
{
    const verify::NextDrawZodiac z = zodiac2015();
    const Order orders[3] = {{0, 1, 2}, {1, 2, 3}, {2, 0, 1}};
    for (app::Banben edition : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma}) {
        for (int o = 0; o < 3; ++o) {
            setUpEdition(edition);
            setOrder(orders[o]);
            const std::string what = "edition " + std::to_string(edition) + " order " + std::to_string(o);
            app::m1().bolBsQzSetup = true;
            expectRecorded(z, kByResidue[o], what + " by residue");
            app::m1().bolBsQzSetup = false;
            expectRecorded(z, kByNumber, what + " by number");
        }
    }
}

}  // namespace
