#pragma once
// Program-wide state shared by every window and subsystem: the edition, the settings of
// section IniSetting with their derived values, the lookup tables, the current issue and
// category, and the formula ticks. They live together here, none of them on a window, so that
// the logic runs and is tested without any window.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "app/edition.h"

namespace app {

struct Module1 {
    // --- edition (fixed per program) ---
    Banben intBanben = BanbenTema;

    // --- settings of section IniSetting (read once at start-up) ---
    bool bolYear = false;        // YEAR
    int16_t intWxIni = 0;        // WxIni
    int16_t intBsIni = 0;        // BsIni
    int16_t intSxIni = 1;        // SxIni
    int16_t intDsIni = 1;        // DsIni
    bool bolMaAddIni = false;    // MaAddIni
    bool bolSxSetup = false;     // SxSetup
    bool bolXwSetup = true;      // XwSetup
    bool bolBsQzSetup = true;    // BsQzSetup
    bool bolWxQzSetup = false;   // WxQzSetup
    bool bolDasSetup = false;    // DasSetup
    bool bolDqjsSetup = false;   // DqjsSetup
    bool bolJsff = false;        // JSFF (shown by the option pair Option6)
    bool bolGsfl = false;        // GSFL (shown by the option pair Option7)
    bool bolRewDel = true;       // RewDel (absent in 平位)
    bool bolLsXs = false;        // LsXs
    bool bolDqkj = false;        // Dqkj
    bool bolSyBq = true;         // SyBq
    bool bolZqlJq = true;        // ZqlJq
    int16_t intJsqsIndex = 3;    // JSQS as stored: the index of the window length

    // --- values derived from the settings ---
    int16_t intJsqs = 300;                  // window length of JSQS (0 = all draws)
    QString strCanshuCol = "PreCanshu";     // "Canshu" when LsXs is True
    int16_t intBsHong = 0, intBsLan = 1, intBsLv = 2;
    int16_t intWxJin = 0, intWxMu = 1, intWxShui = 2, intWxHuo = 3, intWxTu = 4;

    // --- lookup tables ---
    std::array<int16_t, 2097> intChunjie{};           // year 0..2096: serial of the last draw before lunar New Year
    std::array<QString, 12> strYushu;                 // residue classes k: numbers n with (n-1) Mod 12 = k
    std::array<QString, 12> strSxHaoma;               // numbers of zodiac k in year lngSxYear
    std::array<int16_t, 12> intSxShunxu{};            // zodiac values in order
    std::array<int16_t, 12> intSxNianling{};          // zodiac values by age
    std::array<int16_t, 12> intSx{};                  // active zodiac values
    std::array<std::array<int16_t, 18>, 3> intBoseHm{};   // colour c, j-th number (j from 1)
    int16_t intWxYear = 0;                            // year that WxSetting describes
    std::array<int16_t, 61> intHmWx{};                // element value of number n (1..49)
    std::array<QString, 5> strWxHaoma;                // numbers of element e: "04|05|12|"
    std::array<std::array<int16_t, 13>, 5> intWxHaoma{};  // element e, j-th number (j from 1)
    int32_t lngSxYear = 0;                            // zodiac year of the issue in hand
    int32_t lngSxTablesYear = 0;                      // zodiac year intSxNianling was built for (0: not yet)

    // --- the draw in hand (history writers and the draw-record builder) ---
    std::array<int16_t, 8> intLuoHaoma{};   // the seven numbers in drawn order, 1..6 regular, 7 special
    std::array<int16_t, 8> intShunHaoma{};  // the same with the six regular numbers sorted ascending

    // --- current issue, category, formulas ---
    int32_t lngQihao = 0;         // the current issue (the next issue after QihaoXianshi)
    int16_t intZhonglei = 0;      // current category 0..15
    int16_t intPingWei = 1;       // 平位: the chosen regular position 1..6
    int16_t intGsCount = 0;       // number of formulas in the current list
    bool bolKillMode = true;      // kill/keep switch of the main window, never stored
    bool bolGsCN = true;          // the formula grid shows the Chinese text
    // Special-number edition: the categories chosen for the view of several categories, and
    // whether that view (the second tab of TabStrip2) is the current mode.
    std::array<bool, 16> bolZhongleiXz{};
    bool bolDuoxuan = false;
    // Formula grid row r (from 1) to the idx of the formula it shows; entry 0 unused.
    std::vector<int16_t> intGsRowIdx;
    // Formula ticks by idx (0..32767); in 平位 one set per position (index 0..6).
    std::array<std::vector<bool>, 7> bolGsXzPos;
    std::vector<bool>& bolGsXz() { return bolGsXzPos[intBanben == BanbenPingwei ? intPingWei : 0]; }

    // --- results of the last calculation, read by the ranking windows ---
    // Number tallies by number 1..49 (entry 0 unused): verdicts that exclude the number (total,
    // the kill part, the keep part), and the same weighted by each verdict's category.
    std::array<int16_t, 50> intETrrcount{}, intErrcount{}, intTrrcount{};
    std::array<int32_t, 50> lngETrrcountPer{}, lngErrcountPer{}, lngTrrcountPer{};
    // Value tallies of one category by tally index 0..49.
    std::array<int16_t, 50> intLeiETrrcount{}, intLeiErrcount{}, intLeiTrrcount{};
    int16_t intJsZhonglei = 0;   // category of the one-category result
    int16_t intXxlbRows = 0;     // rows of the detail list of a ticked-formula result
    int16_t lastCalcCase = 0;    // case 0..7 of the calculation that ran last

    // --- sort choice of the best-formula method (written by the sort dialog) ---
    std::array<QString, 3> strPaixu;
    std::array<bool, 3> bolPaixuDesc{};
    int16_t intBaoliu = 0;       // keep limit

    Module1();
};

// The one program-wide instance.
Module1& m1();
// Puts the program-wide state back to its first values (tests, and start-up of an edition).
void resetModule1(Banben banben);

}  // namespace app
