#pragma once
// Verification of formulas against the draw history: the value of a formula on every draw
// (canshu), the prediction carried to the next draw (PreCanshu), the zodiac, colour and element
// readings of a value, the edition's hit test (BanbenMingzhong), the window statistics and the
// per-number statistics (GsStat).
//
// Everything here is computed in memory from a History; nothing is written to the work columns
// of Lishi. Rules that hold throughout:
//  - A value that cannot be computed on a draw is Null there; a draw whose prediction is Null
//    (the first draw, or a draw after one where the formula had no value) has no verdict.
//    Nothing is carried over from an earlier draw or an earlier formula.
//  - A hit test that cannot be carried out (a category outside 0 to 15, a zodiac year outside
//    the New Year table for 生肖, a 平位 position outside 1 to 6) gives no verdict.
//  - In the window statistics a draw without a verdict counts as a miss, so that every formula of
//    a run shares one window total.
//  - Window totals are 64-bit; an empty window has no rate.
//
// How the callers use it:
//  - Yansuan: run = verifyFormulas(history, *loadFormulas(db, view), Settings::fromModule1());
//    entries().store(run, slot); writeStatistics(db, entries().all(slot)); and, when the list held a
//    formula: leaveZodiacState(run.newestZodiacYear) when run.rows > 0, then
//    lngSxYear = nextIssueZodiacYear(Text1's text, lngSxYear) (leizhi.h): after a run the zodiac
//    sets and active values are those of the newest draw, the zodiac year that of the next issue.
//  - The value of a formula on one draw (the calculations): Program::evaluateRow(history, row).
//  - Statistics as of a past issue (calc/yansuan_tmp.h): Verifier(history, settings,
//    history.rowsBefore(issue)).verify(program, formula), judging the prediction's readings in
//    every edition, as this verification does.
//  - Per-draw values, predictions, readings and verdicts (the history grid's formula columns):
//    Verifier::evaluate over [0, rows) and the Evaluation's accessors; the paging run sets
//    Settings::elementRule to ElementRule::Mapped.
// A Verifier keeps a reference to its History, which must outlive it.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/edition.h"
#include "verify/formula_engine.h"
#include "verify/history.h"

namespace verify {

// Which rule turns a remainder by 5 into an element value when the element setting takes the
// remainder: Yansuan stores the bare remainder, YansuanA maps it onto the element values.
enum class ElementRule { Bare, Mapped };

// The settings and tables that verification reads, taken from app::m1() at the start of a run.
struct Settings {
    app::Banben banben = app::BanbenTema;
    int intPingWei = 1;

    int intJsqs = 300;          // look-back window in draws, 0 = all
    bool bolSyBq = true;
    bool bolZqlJq = true;       // weight the k-th draw of the window by k²

    int intSxIni = 1;
    bool bolSxSetup = false;
    std::array<int16_t, 12> intSxShunxu{};
    std::array<int16_t, 12> intSxNianling{};
    std::array<QString, 12> strYushu;
    std::array<int16_t, 2097> intChunjie{};

    bool bolBsQzSetup = true;
    int intBsHong = 0, intBsLan = 1, intBsLv = 2;

    bool bolWxQzSetup = false;
    int intWxIni = 0;
    std::array<int, 5> intWx{0, 1, 2, 3, 4};   // intWxJin, intWxMu, intWxShui, intWxHuo, intWxTu
    std::array<QString, 5> strWxHaoma;

    bool bolDasSetup = false;
    int intDsIni = 1;
    bool bolLsXs = false;       // the displayed value is canshu (on) or PreCanshu (off)

    ElementRule elementRule = ElementRule::Bare;

    // The formula search's readings (verification leaves both at their defaults):
    // the zodiac year of the 生肖 test (Y = year − 1, New Year serial intChunjie(year)); 0 takes
    // that of the newest draw;
    int zodiacYearOfTest = 0;
    // 畜兽 by residues: the class of (prediction Mod 49) Mod 12 and of the ball's number Mod 12,
    // each tested against intSxNianling(k) Mod 12 of the domestic signs, instead of the zodiac sets.
    bool domesticByResidue = false;

    static Settings fromModule1();
};

// A formula as verification sees it: its entry (idx), category, kill/keep flag and expression.
// A category that is Null in the table is kNullCategory; a Null flag is an empty optional; a Null
// expression is a null QString.
constexpr int kNullCategory = INT32_MIN;
struct Formula {
    int idx = 0;
    int maType = kNullCategory;
    std::optional<bool> bolKill;
    QString gongshi;
};

enum Verdict : int8_t { NoVerdict = -1, Miss = 0, Hit = 1 };

// The ten statistics of a formula, with the window sums behind the rate.
struct GsStat {
    std::optional<float> sglGsRate;   // empty: the window holds no draw
    int32_t intGsErrCon = 0;
    int32_t intGsTrueCon = 0;
    int32_t intGsErrLst = 0;
    int32_t intGsTrueLst = 0;
    // Per-number (码均) figures; empty when the category has no divisor or the rate is empty.
    std::optional<float> sglGsRatePer;
    std::optional<float> sglGsErrConPer;
    std::optional<float> sglGsTrueConPer;
    std::optional<float> sglGsErrLstPer;
    std::optional<float> sglGsTrueLstPer;
    int64_t lngGsTrueSum = 0;   // weighted hits of the window
    int64_t lngYsTotal = 0;     // weighted draws of the window
};

// Per-number divisor of each category.
inline constexpr std::array<int, 16> intPerDiv{1, 12, 5, 9, 13, 2, 2, 2, 6, 7, 2, 3, 5, 12, 4, 10};

// First row of the look-back window over `rows` draws.
int windowStart(int rows, int intJsqs, bool bolSyBq);
// The five window figures and sums of verdicts[0 .. n) (the window's draws, oldest first).
void windowStatistics(const int8_t* verdicts, int n, bool bolZqlJq, GsStat& stat);
// The five per-number figures from the window figures, by category and kill/keep flag.
void perNumberStatistics(int maType, std::optional<bool> bolKill, GsStat& stat);

// Texts of the statistics as the formula grid shows them.
QString singleText(float v);                      // a Single in its shortest form: 45.5, 33.33333
QString rateText(const GsStat& stat);             // "45.5% (91/200)"; empty for an empty window
QString perNumberText(const std::optional<float>& v, bool percent = false);

// The zodiac year of an issue: the year, less one when the serial is at most the year's
// New Year entry.
int zodiacYear(int32_t issue, const std::array<int16_t, 2097>& intChunjie);
// The number 1..49 a value stands for: ((V − 1) rounded half to even) Mod 49 + 1; values that
// stand for no number give 0 or a negative; Null for Null or a value beyond the Long range.
std::optional<int32_t> numberOf(std::optional<double> value);

// The readings of a value: zodiac (CsSx), colour (CsBs) and element (CsWx) values.
struct Readings {
    std::optional<int> sx, bs, wx;
};

// The value, prediction and verdict of one formula on a range of draws.
struct Evaluation {
    int begin = 0;                 // first row with a prediction and a verdict
    int end = 0;                   // one past the last row
    int valueBegin = 0;            // first row of `values` (begin − 1 when begin > 0)
    bool valid = false;            // the expression compiled
    std::vector<double> values;    // canshu of rows [valueBegin, end); NaN = Null
    std::vector<int64_t> pre;      // PreCanshu of rows [begin, end); kNoPrediction = Null
    std::vector<int8_t> verdicts;  // Verdict of rows [begin, end)

    static constexpr int64_t kNoPrediction = INT64_MIN;
    std::optional<double> value(int row) const;
    std::optional<int32_t> prediction(int row) const;
    Verdict verdict(int row) const;
};

// Verification over the first `rows` draws of a history (all of them by default; fewer for the
// history as it stood before a past issue).
class Verifier {
public:
    Verifier(const History& history, const Settings& settings, int rows = -1);

    const History& history() const { return h_; }
    const Settings& settings() const { return s_; }
    int rowCount() const { return rows_; }

    // Zodiac year of a row, and of the newest row (0 when there is none).
    int zodiacYear(int row) const { return year_[row]; }
    int newestZodiacYear() const { return rows_ > 0 ? year_[rows_ - 1] : 0; }

    // Readings of a value on a row (the zodiac sets are those of the row's zodiac year).
    std::optional<int> zodiacValue(std::optional<double> value, int row) const;
    std::optional<int> colourValue(std::optional<double> value) const;
    std::optional<int> elementValue(std::optional<double> value) const;
    Readings readings(std::optional<double> value, int row) const { return {zodiacValue(value, row), colourValue(value), elementValue(value)}; }

    // First row of the look-back window of the settings.
    int windowStart() const { return verify::windowStart(rows_, s_.intJsqs, s_.bolSyBq); }

    // Value, prediction and verdict of the formula on rows [begin, end) (clamped to the rows of
    // the verifier). `program` may be null: an expression that did not compile has no value.
    // With `readingsOfShown` the zodiac, colour and element readings that the hit test compares
    // come from the displayed value (canshu with LsXs on, the prediction with it off) instead
    // of the prediction.
    void evaluate(const Program* program, const Formula& formula, int begin, int end,
                  Evaluation& out, bool readingsOfShown = false) const;

    // The edition's hit test over rows [ev.begin, ev.end) of an evaluation whose values and
    // predictions are set; writes ev.verdicts.
    void BanbenMingzhong(int maType, std::optional<bool> bolKill, Evaluation& ev, bool readingsOfShown = false) const;

    // Statistics of the formula over the look-back window; evaluates only the draws it needs.
    GsStat verify(const Program* program, const Formula& formula, Evaluation* scratch = nullptr,
                  bool readingsOfShown = false) const;

private:
    template <int Cat> void judge(std::optional<bool> bolKill, Evaluation& ev, bool shown) const;
    int signOf(int number, int row) const;   // zodiac sign 0..11 of a number on a row
    int testZodiacYear() const { return s_.zodiacYearOfTest != 0 ? s_.zodiacYearOfTest : newestZodiacYear(); }

    const History& h_;
    Settings s_;
    int rows_ = 0;
    std::vector<int> year_;                      // zodiac year per row
    std::vector<int> yearTable_;                 // index into signTables_ per row
    std::vector<std::array<int8_t, 50>> signTables_;   // number 0..49 -> sign 0..11 (11 = none)
    std::array<int8_t, 50> colour_{};            // number -> colour value (list rule)
    std::array<int8_t, 50> element_{};           // number -> element value (set rule)
    // Any-of editions: per category and draw, a bit for every value that some judged ball shows
    // for that category, and whether a ball shows a value outside the bits (then that draw's
    // balls are compared one by one).
    void buildPresence();
    std::array<std::vector<uint64_t>, 16> present_;
    std::array<std::vector<uint8_t>, 16> irregular_;
};

// Verification of a list of formulas (what Yansuan does, without the grids).
struct FormulaResult {
    Formula formula;
    bool valid = false;                 // the expression compiled
    GsStat stat;
    std::optional<double> lastValue;    // the formula's value on the newest draw
};

struct VerificationRun {
    std::vector<FormulaResult> results;   // in the order of the list
    int64_t lngYsTotal = 0;               // the window total shared by the run
    int newestZodiacYear = 0;             // zodiac year of the newest draw (0: no draws)
    int rows = 0;
};

VerificationRun verifyFormulas(const History& history, const std::vector<Formula>& formulas,
                               const Settings& settings);

// Leaves the zodiac state of a year in app::m1() as a verification walk does: lngSxYear,
// strSxHaoma and intSx of that year.
void leaveZodiacState(int year);

// Program-wide per-formula entries, keyed by idx, holding each formula's figures from the last
// run that verified it. Each database keeps its own entries: `slot` is the position 1..6 in the
// 平位 edition, whose positions have their own draws and formulas, and 0 in the others.
struct Entry {
    Formula formula;
    GsStat stat;
    std::optional<double> lastValue;
};

class Entries {
public:
    static constexpr int kSlots = 7;
    void store(const VerificationRun& run, int slot = 0);
    const Entry* find(int idx, int slot = 0) const;
    std::vector<Entry> all(int slot = 0) const;
    int64_t lngYsTotal() const { return lngYsTotal_; }
    void clear();

private:
    std::array<std::vector<std::optional<Entry>>, kSlots> bySlot_;
    int64_t lngYsTotal_ = 0;
};

Entries& entries();

}  // namespace verify
