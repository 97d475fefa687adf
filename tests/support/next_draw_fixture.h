#pragma once
// The program-wide settings and tables that the next-draw texts of a formula read (the verification
// run's and the category view's), set up alike for both: default settings of an edition with the
// zodiac, colour and element tables built, and an element table of the fixture's own.
#include <gtest/gtest.h>

#include "app/lookup.h"
#include "app/module1.h"
#include "app/settings.h"
#include "verify/leizhi.h"

namespace testfix {

class NextDrawFixture : public ::testing::Test {
protected:
    void SetUp() override { setUpEdition(app::BanbenTema); }

    // Element table of the fixture: 金 1..12 (twelve numbers), 木 13..22, 水 23..32, 火 33..40, 土 41..49.
    static int fixtureElement(int n) { return n <= 12 ? 0 : n <= 22 ? 1 : n <= 32 ? 2 : n <= 40 ? 3 : 4; }

    static void setUpEdition(app::Banben banben)
    {
        app::resetModule1(banben);
        app::buildSxShunxu();
        app::buildBoseHm();
        setBases(0, 0);
    }
    // Colour and element bases; the element tables follow the element base.
    static void setBases(int16_t bsIni, int16_t wxIni)
    {
        app::Module1& m = app::m1();
        m.intBsIni = bsIni;
        m.intWxIni = wxIni;
        app::applyDerivedSettings();
        for (int n = 1; n <= 49; ++n) m.intHmWx[size_t(n)] = int16_t(fixtureElement(n) + wxIni);
        app::buildWxHaoma();
    }
    // Zodiac state of a history whose newest draw and next issue lie in zodiac year 2015.
    static verify::NextDrawZodiac zodiac2015() { return verify::nextDrawZodiac(2015100, QStringLiteral("2015101")); }
};

}  // namespace testfix
