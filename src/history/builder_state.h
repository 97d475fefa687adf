#pragma once
// The program-wide values that reading history lines and building draws change (the issue
// counter, the number arrays, the zodiac year and its tables), saved before a history writer
// starts so that they can be put back when the history stays as it was.
#include <QString>

#include <array>
#include <cstdint>

#include "app/module1.h"

namespace history {

struct BuilderState {
    int32_t lngQihao;
    std::array<int16_t, 8> intLuoHaoma, intShunHaoma;
    int32_t lngSxYear;
    std::array<QString, 12> strSxHaoma;
    std::array<int16_t, 12> intSx;

    static BuilderState save()
    {
        const app::Module1& m = app::m1();
        return {m.lngQihao, m.intLuoHaoma, m.intShunHaoma, m.lngSxYear, m.strSxHaoma, m.intSx};
    }
    void restore() const
    {
        app::Module1& m = app::m1();
        m.lngQihao = lngQihao;
        m.intLuoHaoma = intLuoHaoma;
        m.intShunHaoma = intShunHaoma;
        m.lngSxYear = lngSxYear;
        m.strSxHaoma = strSxHaoma;
        m.intSx = intSx;
    }
};

}  // namespace history
