/*
 * Scores prediction formulas against a draw history. A Verifier built from a History and a
 * Settings snapshot precomputes, per row, the zodiac year and a number-to-sign table, per number
 * the colour and element readings, and, for the any-of editions (BanbenPingte, BanbenPingma),
 * bitsets of what the judged balls show. evaluate runs a compiled Program over a row range, turns
 * each draw's previous value into its prediction, and BanbenMingzhong dispatches to judge<Cat>,
 * which writes a Hit, Miss or NoVerdict per row. verify picks the window with windowStart and
 * condenses the verdicts into a GsStat; verifyFormulas does this for each formula, compiling each
 * distinct formula text once, and Entries keeps the results per slot in one process-wide instance.
 */
#include "verify/verification.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/lookup.h"
#include "app/module1.h"
#include "platform/vb.h"

namespace verify {

namespace {

// Marks a Null value in Evaluation::values; Evaluation::value turns it back into an empty
// optional.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// kNullInt is the sentinel a Null integer column holds; every comparison with drawn columns checks
// it first.
inline bool isNull(int32_t v) { return v == kNullInt; }

// A value converted to a Long, rounding half to even; nothing for Null or outside the range.
inline std::optional<int32_t> toLong(double v)
{
    // Null values are stored as NaN, so they are caught here; the range check and half-to-even
    // rounding are left to platform::vb::clng.
    if (std::isnan(v)) return std::nullopt;
    return platform::vb::clng(v);
}

// Long addition as the database does it: nothing when the result leaves the 32-bit range.
inline bool addLong(int64_t& acc, int64_t x)
{
    // acc is 64-bit, so the sum itself cannot wrap; callers chain calls with &&, so the first step
    // that leaves the Long range stops the chain. Example: 2147483647 + 2 gives 2147483649 and
    // false.
    acc += x;
    return acc >= std::numeric_limits<int32_t>::min() && acc <= std::numeric_limits<int32_t>::max();
}

// C++ % keeps the dividend's sign, so the second +12 and % fold it into 0..11. Example: -13 % 12 =
// -1, then (-1 + 12) % 12 = 11.
int floorMod12(int x) { return ((x % 12) + 12) % 12; }

inline bool in6(int32_t x, const std::array<int, 6>& set)
{
    return x == set[0] || x == set[1] || x == set[2] || x == set[3] || x == set[4] || x == set[5];
}

// Half to even in the default rounding mode (magnitudes from 2^51 on are whole already).
inline double roundEven(double x)
{
    // Adding 1.5·2^52 pushes the fractional bits out of the mantissa, so the addition itself
    // rounds to nearest even, and the subtraction restores the magnitude. Examples: 2.5 → 2, 3.5 →
    // 4, -2.5 → -2. The guard is 2^51, above which x is returned as is.
    constexpr double kMagic = 6755399441055744.0;   // 1.5 * 2^52
    return std::fabs(x) < 2251799813685248.0 ? (x + kMagic) - kMagic : x;
}

// canshu converted to the Long of PreCanshu; kNoPrediction for Null or outside the range.
inline int64_t toPrediction(double x)
{
    const double r = roundEven(x);
    // NaN fails both comparisons, so the negated test rejects Null as well as values out of range.
    // Example: 2147483647.5 rounds to 2147483648 and gives kNoPrediction.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return Evaluation::kNoPrediction;
    return static_cast<int64_t>(r);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Settings Settings::fromModule1()
{
    const app::Module1& m = app::m1();
    Settings s;
    s.banben = m.intBanben;
    s.intPingWei = m.intPingWei;
    s.intJsqs = m.intJsqs;
    s.bolSyBq = m.bolSyBq;
    s.bolZqlJq = m.bolZqlJq;
    s.intSxIni = m.intSxIni;
    s.bolSxSetup = m.bolSxSetup;
    s.intSxShunxu = m.intSxShunxu;
    s.intSxNianling = m.intSxNianling;
    s.strYushu = m.strYushu;
    s.intChunjie = m.intChunjie;
    s.bolBsQzSetup = m.bolBsQzSetup;
    s.intBsHong = m.intBsHong;
    s.intBsLan = m.intBsLan;
    s.intBsLv = m.intBsLv;
    s.bolWxQzSetup = m.bolWxQzSetup;
    s.intWxIni = m.intWxIni;
    // The five element values in the order intWxJin, intWxMu, intWxShui, intWxHuo, intWxTu; index
    // 4 is the fallback that elementValue and judge use when no earlier entry applies.
    s.intWx = {m.intWxJin, m.intWxMu, m.intWxShui, m.intWxHuo, m.intWxTu};
    s.strWxHaoma = m.strWxHaoma;
    s.bolDasSetup = m.bolDasSetup;
    s.intDsIni = m.intDsIni;
    s.bolLsXs = m.bolLsXs;
    return s;
}

int zodiacYear(int32_t issue, const std::array<int16_t, 2097>& intChunjie)
{
    // The issue is read as year·1000 + serial; serials up to the year's New Year threshold still
    // belong to the previous zodiac year. Example: issue 2024015 with intChunjie[2024] = 20 gives
    // serial 15 ≤ 20, so 2023.
    const int y = issue / 1000;
    const int serial = issue % 1000;
    // Also covers negative issues, whose year part is negative.
    if (y < 0 || y >= int(intChunjie.size())) return y;   // outside the table: the calendar year
    return serial <= intChunjie[y] ? y - 1 : y;
}

std::optional<int32_t> numberOf(std::optional<double> value)
{
    if (!value) return std::nullopt;
    // ((v − 1) Mod 49) + 1 on the rounded Long. Examples: 50 → 1, 49 → 49, 0 → 0, -50 → -1. A
    // value of zero or below yields a number outside 1..49, which callers map to their fallback
    // readings.
    const auto r = toLong(*value - 1);
    if (!r) return std::nullopt;
    return *r % 49 + 1;
}

// ---------------------------------------------------------------------------------------------
// Window and per-number statistics

int windowStart(int rows, int intJsqs, bool bolSyBq)
{
    // No rows means an empty window starting at 0.
    if (rows <= 0) return 0;
    if (intJsqs == 0) return 1;   // the first draw has no prediction
    // Keeps the newest intJsqs + 1 rows, or intJsqs rows with bolSyBq. Example: 100 rows, intJsqs
    // 30 gives 69 (rows 69..99); with bolSyBq, 70. When skip clamps to 0, row 0 is in the window
    // and its NoVerdict counts as a miss.
    const int skip = rows - intJsqs - 1 + (bolSyBq ? 1 : 0);
    return skip > 0 ? skip : 0;
}

// verdicts[0..n-1] are the window's rows oldest first; with bolZqlJq draw k weighs k², so newer
// draws count more. Example: Hit, Miss, Hit weighs 1, 4, 9: total 14, trueSum 10, rate 71.42857;
// both longest runs 1, current hit run 1 and current miss run 0.
void windowStatistics(const int8_t* verdicts, int n, bool bolZqlJq, GsStat& s)
{
    int64_t total = 0, trueSum = 0;
    int32_t trueRun = 0, errRun = 0, trueCon = 0, errCon = 0;
    // A draw without a verdict counts as a miss. Written with masks rather than conditions:
    // hits and misses alternate unpredictably, and a branch on them costs more than the loop.
    for (int k = 1; k <= n; ++k) {
        const int64_t w = bolZqlJq ? int64_t(k) * k : 1;
        // The mask is -1 (all bits set) for a hit and 0 otherwise, so each & below either keeps a
        // value or zeroes it.
        const int32_t hit = -int32_t(verdicts[k - 1] == Hit);   // all ones for a hit, else 0
        total += w;
        trueSum += w & int64_t(hit);
        // Either run resets to 0 on the opposite outcome, so after the loop trueRun and errRun are
        // the runs at the newest draw.
        trueRun = (trueRun + 1) & hit;
        errRun = (errRun + 1) & ~hit;
        trueCon = std::max(trueCon, trueRun);
        errCon = std::max(errCon, errRun);
    }
    s.lngYsTotal = total;
    s.lngGsTrueSum = trueSum;
    s.intGsTrueCon = trueCon;
    s.intGsErrCon = errCon;
    s.intGsTrueLst = trueRun;
    s.intGsErrLst = errRun;
    // total is 0 only for an empty window (n ≤ 0), and the rate is then empty.
    if (total > 0)
        s.sglGsRate = float(double(trueSum) / double(total) * 100.0);
    else
        s.sglGsRate.reset();
}

void perNumberStatistics(int maType, std::optional<bool> bolKill, GsStat& s)
{
    // All per-number fields are cleared first, so a category outside 0..15 leaves them empty.
    s.sglGsRatePer.reset();
    s.sglGsErrConPer.reset();
    s.sglGsTrueConPer.reset();
    s.sglGsErrLstPer.reset();
    s.sglGsTrueLstPer.reset();
    if (maType < 0 || maType > 15) return;
    const int d = intPerDiv[maType];
    // An empty bolKill counts as kill here, whatever the edition.
    const bool kill = !bolKill || *bolKill;
    auto divided = [d](int32_t run) { return float(double(run) / d); };
    auto multiplied = [d](int32_t run) { return float(int64_t(run) * d); };
    // Kill multiplies the hit runs by the category's divisor and divides the miss runs; keep does
    // the opposite.
    s.sglGsTrueLstPer = kill ? multiplied(s.intGsTrueLst) : divided(s.intGsTrueLst);
    s.sglGsErrLstPer = kill ? divided(s.intGsErrLst) : multiplied(s.intGsErrLst);
    s.sglGsTrueConPer = kill ? multiplied(s.intGsTrueCon) : divided(s.intGsTrueCon);
    s.sglGsErrConPer = kill ? divided(s.intGsErrCon) : multiplied(s.intGsErrCon);
    if (s.sglGsRate) {
        const double r = *s.sglGsRate;
        // Example with divisor 12 and rate 75: kill gives 100 − 25/12 ≈ 97.91667, keep gives 6.25.
        s.sglGsRatePer = kill ? float(100.0 - (100.0 - r) / d) : float(r / d);
    }
}

// Seven significant digits in 'g' form, so 71.428571… shows as 71.42857.
QString singleText(float v) { return QString::number(double(v), 'g', 7); }

QString rateText(const GsStat& s)
{
    // Example: rate 71.42857, hit weight 10, total 14 give "71.42857% (10/14)"; an empty rate
    // gives an empty string.
    if (!s.sglGsRate) return QString();
    return singleText(*s.sglGsRate) + QStringLiteral("% (") + QString::number(s.lngGsTrueSum) +
           QLatin1Char('/') + QString::number(s.lngYsTotal) + QLatin1Char(')');
}

QString perNumberText(const std::optional<float>& v, bool percent)
{
    if (!v) return QString();
    return percent ? singleText(*v) + QLatin1Char('%') : singleText(*v);
}

// ---------------------------------------------------------------------------------------------
// Evaluation

std::optional<double> Evaluation::value(int row) const
{
    // values begin one row before begin, so the draw before the first judged draw has a value to
    // predict from; NaN becomes an empty result.
    if (row < valueBegin || row >= end) return std::nullopt;
    const double v = values[row - valueBegin];
    if (std::isnan(v)) return std::nullopt;
    return v;
}

std::optional<int32_t> Evaluation::prediction(int row) const
{
    // pre holds 64-bit values with kNoPrediction as the Null sentinel; toPrediction has already
    // confined the others to the Long range.
    if (row < begin || row >= end || pre[row - begin] == kNoPrediction) return std::nullopt;
    return int32_t(pre[row - begin]);
}

Verdict Evaluation::verdict(int row) const
{
    // Rows outside [begin, end) have no verdict.
    if (row < begin || row >= end) return NoVerdict;
    return Verdict(verdicts[row - begin]);
}

Verifier::Verifier(const History& history, const Settings& settings, int rows)
    : h_(history), s_(settings)
{
    // A negative rows means the whole history; a larger count is capped at the history's size.
    rows_ = rows < 0 ? h_.rowCount() : std::min(rows, h_.rowCount());
    year_.resize(rows_);
    yearTable_.resize(rows_);
    std::vector<int> tableYears;
    const int32_t* issue = h_.ints(SQQH);
    for (int r = 0; r < rows_; ++r) {
        // A Null issue is placed in year 0, which then shares one sign table with any other year-0
        // rows.
        year_[r] = isNull(issue[r]) ? 0 : verify::zodiacYear(issue[r], s_.intChunjie);
        // Sign tables are built once per distinct zodiac year; yearTable_ maps each row to its
        // table's index.
        auto it = std::find(tableYears.begin(), tableYears.end(), year_[r]);
        if (it == tableYears.end()) {
            // The numbers of sign k in zodiac year y: the residue class (y − (1972 + k)) Mod 12
            // (taken as the non-negative residue for years before 1983).
            std::array<int8_t, 50> t;
            // Index 0, and any number found under none of signs 0..10, stays on sign 11.
            t.fill(11);
            for (int n = 1; n <= 49; ++n) {
                const QString key = app::twoDigits(n);
                for (int k = 0; k <= 10; ++k)
                    if (s_.strYushu[floorMod12(year_[r] - (1972 + k))].contains(key)) {
                        t[n] = int8_t(k);
                        break;
                    }
            }
            signTables_.push_back(t);
            tableYears.push_back(year_[r]);
            // Re-taken after push_back, which may have reallocated and made the old iterator
            // invalid.
            it = tableYears.end() - 1;
        }
        yearTable_[r] = int(it - tableYears.begin());
    }
    // Defaults for entries not set in the loop below, among them index 0.
    colour_.fill(int8_t(s_.intBsLv));
    element_.fill(int8_t(s_.intWx[4]));
    const int bs[3] = {s_.intBsHong, s_.intBsLan, s_.intBsLv};
    for (int n = 1; n <= 49; ++n) {
        // Each number's colour value is taken from intBsHong, intBsLan or intBsLv by the index
        // app::colourOf gives.
        colour_[n] = int8_t(bs[app::colourOf(n)]);
        const QString key = app::twoDigits(n);
        // The first of the four element strings that holds the number wins; a number in none of
        // them keeps intWx[4].
        for (int e = 0; e <= 3; ++e)
            if (s_.strWxHaoma[e].contains(key)) {
                element_[n] = int8_t(s_.intWx[e]);
                break;
            }
    }
    // Presence bits are needed only by the any-of test, which judge uses for the same two
    // editions.
    if (s_.banben == app::BanbenPingte || s_.banben == app::BanbenPingma) buildPresence();
}

void Verifier::buildPresence()
{
    // Pingte judges balls 1..7, Pingma balls 1..6.
    const int lastBall = s_.banben == app::BanbenPingte ? 7 : 6;
    std::array<int, 6> drawnDomestic{};
    const int domesticSigns[6] = {1, 6, 7, 9, 10, 11};
    for (int j = 0; j < 6; ++j) drawnDomestic[j] = s_.intSxNianling[domesticSigns[j]];
    std::array<int, 6> residues{};
    for (int j = 0; j < 6; ++j) residues[j] = s_.intSxNianling[domesticSigns[j]] % 12;
    // One bitset and one irregular flag per category and row, cleared before the balls are OR-ed
    // in, so a bit set by any ball means some ball shows that value.
    for (auto& v : present_) v.assign(size_t(rows_), 0);
    for (auto& v : irregular_) v.assign(size_t(rows_), 0);
    for (int b = 1; b <= lastBall; ++b) {
        auto col = [&](char x) { return h_.ints(attributeColumn(b, x)); };
        const int32_t *A = col('A'), *B = col('B'), *C = col('C'), *D = col('D'), *E = col('E'), *F = col('F'),
                      *G = col('G'), *H = col('H'), *K = col('K'), *L = col('L'), *M = col('M');
        for (int r = 0; r < rows_; ++r) {
            // A Null column shows nothing: no statement selects a row by it.
            auto add = [&](int cat, int64_t bit) {
                // A value that has no bit in 0..63 marks the row irregular; judge then tests that
                // row ball by ball with keepSelects instead of reading the bits.
                if (bit < 0 || bit > 63) irregular_[cat][r] = 1;
                else present_[cat][r] |= uint64_t(1) << bit;
            };
            auto pair = [&](int cat, int32_t x, int32_t k) {   // a value with a parity on one ball
                if (isNull(x) || isNull(k)) return;
                // A parity other than 0 or 1 would make value·2 + parity collide with a
                // neighbouring value, so the row is marked irregular instead.
                if (k != 0 && k != 1) irregular_[cat][r] = 1;
                else add(cat, int64_t(x) * 2 + k);
            };
            if (!isNull(A[r])) {
                add(0, A[r]);
                // The +16 offset keeps a negative remainder (down to -11) on a bit of its own;
                // presentIn adds the same offset.
                add(13, A[r] % 12 + 16);
            }
            if (!isNull(B[r])) {
                add(1, B[r] % 12 + 16);
                // Category 7 records 0 for a domestic sign and 1 otherwise, taken from B's
                // membership in intSxNianling, or, with domesticByResidue, from A's residue below.
                if (!s_.domesticByResidue) add(7, in6(B[r], drawnDomestic) ? 0 : 1);
            }
            if (s_.domesticByResidue && !isNull(A[r])) add(7, in6(A[r] % 12, residues) ? 0 : 1);
            if (!isNull(E[r])) add(2, E[r]);
            if (!isNull(F[r])) add(3, F[r]);
            if (!isNull(G[r])) add(4, G[r]);
            if (!isNull(K[r])) add(5, K[r]);
            if (!isNull(L[r])) add(6, L[r]);
            pair(8, C[r], K[r]);
            if (!isNull(H[r])) add(9, H[r]);
            if (!isNull(M[r])) add(10, M[r]);
            if (!isNull(C[r])) add(11, C[r]);
            if (!isNull(D[r])) add(12, D[r]);
            pair(14, M[r], K[r]);
            pair(15, E[r], K[r]);
        }
    }
}

int Verifier::signOf(int number, int row) const
{
    // Numbers outside 1..49 take sign 11; row must lie within 0..rows_-1, which zodiacValue
    // checks.
    if (number < 1 || number > 49) return 11;
    return signTables_[yearTable_[row]][number];
}

std::optional<int> Verifier::zodiacValue(std::optional<double> value, int row) const
{
    const auto n = numberOf(value);
    if (!n || row < 0 || row >= rows_) return std::nullopt;
    // The sign index is mapped through intSxShunxu to the value the settings assign to it.
    return s_.intSxShunxu[signOf(*n, row)];
}

std::optional<int> Verifier::colourValue(std::optional<double> value) const
{
    if (!value) return std::nullopt;
    // With bolBsQzSetup the colour is the value's Long Mod 6, negative for a negative value;
    // otherwise it is the colour of the value's number.
    if (s_.bolBsQzSetup) {
        const auto r = toLong(*value);
        if (!r) return std::nullopt;
        return *r % 6;
    }
    const auto n = numberOf(value);
    if (!n) return std::nullopt;
    // Numbers of zero or below, from values of zero or below, fall back to intBsLv.
    return (*n >= 1 && *n <= 49) ? colour_[*n] : s_.intBsLv;
}

std::optional<int> Verifier::elementValue(std::optional<double> value) const
{
    // Three rules: with bolWxQzSetup the element of the value's number, with ElementRule::Bare the
    // Long Mod 5, otherwise the remainder matched against intWxIni + j.
    if (s_.bolWxQzSetup) {
        const auto n = numberOf(value);
        if (!n) return std::nullopt;
        return (*n >= 1 && *n <= 49) ? element_[*n] : s_.intWx[4];
    }
    const auto r = value ? toLong(*value) : std::nullopt;
    if (s_.elementRule == ElementRule::Bare) {
        if (!r) return std::nullopt;
        return *r % 5;
    }
    if (r) {
        const int rem = *r % 5;
        // Example: intWxIni 1 and value 13 give remainder 3 = 1 + 2, so intWx[2]; value 10 gives
        // remainder 0, matched by no j, so intWx[4].
        for (int j = 0; j <= 3; ++j)
            if (rem == s_.intWxIni + j) return s_.intWx[j];
    }
    return s_.intWx[4];   // also for a negative remainder and for Null
}

void Verifier::evaluate(const Program* program, const Formula& formula, int begin, int end,
                        Evaluation& ev, bool readingsOfShown) const
{
    // begin and end are clamped into 0..rows_ with end ≥ begin.
    begin = std::clamp(begin, 0, rows_);
    end = std::clamp(end, begin, rows_);
    ev.begin = begin;
    ev.end = end;
    ev.valueBegin = begin > 0 ? begin - 1 : 0;
    // A null program still fills the Evaluation: every value is NaN, so every prediction and
    // verdict is empty.
    ev.valid = program != nullptr;
    const int count = end - ev.valueBegin;
    ev.values.resize(size_t(count));
    if (program && count > 0) program->evaluate(h_, ev.valueBegin, end, ev.values.data());
    else std::fill(ev.values.begin(), ev.values.end(), kNaN);
    ev.pre.resize(size_t(end - begin));
    int r = begin;
    // Row 0 has no earlier draw to predict from.
    if (r == 0 && r < end) ev.pre[r++] = Evaluation::kNoPrediction;   // the first draw has none
    // prev[i] is the value of the row before r + i. Example: begin 5, end 8 gives valueBegin 4,
    // values for rows 4..7, and predictions for rows 5..7 from the values of rows 4..6.
    const double* prev = ev.values.data() + (r - 1 - ev.valueBegin);
    int64_t* pre = ev.pre.data() + (r - begin);
    for (int i = 0, n = end - r; i < n; ++i) pre[i] = toPrediction(prev[i]);
    // The verdicts depend on pre, and, with readingsOfShown and bolLsXs, on values, so both are
    // filled before this call.
    BanbenMingzhong(formula.maType, formula.bolKill, ev, readingsOfShown);
}

// ---------------------------------------------------------------------------------------------
// Hit test

namespace {

// The drawn attribute columns of one ball.
struct Ball {
    // Each pointer is one attribute column of the ball, indexed by row.
    const int32_t *A, *B, *C, *D, *E, *F, *G, *H, *K, *L, *M;
};

Ball ballColumns(const History& h, int ball)
{
    auto col = [&](char x) { return h.ints(attributeColumn(ball, x)); };
    return Ball{col('A'), col('B'), col('C'), col('D'), col('E'), col('F'), col('G'), col('H'),
                col('K'), col('L'), col('M')};
}

// What the statements compare on one draw, besides the ball's columns: the prediction and the
// values the category derives from it, worked out once per draw.
struct Draw {
    // r indexes the Ball columns, signTables_ and ev.value.
    int r;
    int64_t v;               // the prediction
    int64_t key;             // the category's predicted value (see predictedKey)
    int64_t key2;            // 数合: the remainder by 49
    int32_t sx, bs, wx;      // readings the hit test compares (kNullInt = Null)
    int32_t parity;          // (v + 2 + DasSetup) Mod 2, kNullInt on overflow
    int32_t zodiac;          // the 生肖 prediction, kNullInt when it cannot be computed
};

// Built once per judge call from the settings so that categories 7 compare sets instead of looking
// up the tables each draw.
struct Domestic {
    std::array<int, 6> predicted;   // intSxShunxu of 牛 马 羊 鸡 狗 猪
    std::array<int, 6> drawn;       // intSxNianling of the same
    bool byResidue = false;         // classes by residues (Settings::domesticByResidue)
    std::array<int, 6> residues;    // intSxNianling Mod 12 of the same
};

// The value a category predicts from v, as its statements compute it.
template <int Cat>
inline void predictedKey(Draw& d, int intDsIni)
{
    const int64_t v = d.v;
    if constexpr (Cat == 0 || Cat == 4) {
        // Examples: v 123 gives key2 25 and key 2 + 5 = 7; v -5 gives key2 -5 and key -5, since
        // both / and % truncate toward zero.
        d.key2 = v % 49;
        d.key = d.key2 / 10 + d.key2 % 10;   // 数合: digit sum of the remainder
    } else if constexpr (Cat == 2) {
        d.key = v % 5;
    } else if constexpr (Cat == 3) {
        d.key = v % 10;
    } else if constexpr (Cat == 9) {
        const int64_t m = v % 7;
        // With intDsIni set, remainder 0 becomes 7 and 1..6 stay, so keys run 1..7; a negative m
        // shifts too (m -3 gives 4).
        d.key = intDsIni != 0 ? m + 7 - ((m + 6) / 7) * 7 : m;
    } else if constexpr (Cat == 10) {
        // A negative odd v has remainder -1, so it predicts small (0), like an even v.
        d.key = v % 2 == 1 ? -1 : 0;   // an odd value predicts big (True)
    } else if constexpr (Cat == 13) {
        d.key = v % 12;
    } else if constexpr (Cat == 14) {
        // Remainders 2 and 3 predict -1; 0, 1 and negative remainders predict 0.
        d.key = v % 4 >= 2 ? -1 : 0;
    } else if constexpr (Cat == 15) {
        // Keys 0..4 for non-negative v, -4..0 for negative v.
        d.key = (v % 10) / 2;
    }
}

// Rows that the category's keep statement selects for the ball (the any-of form clears these).
// `anyOfForm`: the 特码 statement of the any-of test also requires a remainder other than 0.
template <int Cat>
inline bool keepSelects(const Ball& b, const Draw& d, const Domestic& dom, bool anyOfForm)
{
    const int r = d.r;
    if constexpr (Cat == 0) {
        const int32_t a = b.A[r];
        const int64_t m = d.key2;
        // Remainder 0 matches a drawn 49, so v 98 hits a drawn 49; in the any-of form a remainder
        // of 0 no longer also matches a drawn 0.
        return !isNull(a) && ((m == a && !(anyOfForm && m == 0)) || (a == 49 && m == 0));
    } else if constexpr (Cat == 1) {
        const int32_t x = b.B[r];
        return !isNull(x) && !isNull(d.zodiac) && d.zodiac == x % 12;
    } else if constexpr (Cat == 2) {
        return d.key == b.E[r];
    } else if constexpr (Cat == 3) {
        return d.key == b.F[r];
    } else if constexpr (Cat == 4) {
        const int32_t g = b.G[r];
        // As in category 0, remainder 0 matches the drawn value 13 instead of the digit sum 0.
        return !isNull(g) && ((d.key == g && d.key2 != 0) || (g == 13 && d.key2 == 0));
    } else if constexpr (Cat == 5) {
        return !isNull(d.parity) && d.parity == b.K[r];
    } else if constexpr (Cat == 6) {
        return !isNull(d.parity) && d.parity == b.L[r];
    } else if constexpr (Cat == 7) {
        if (dom.byResidue) {   // d.sx: 1 when the prediction's class is domestic
            const int32_t a = b.A[r];
            return !isNull(a) && d.sx == int(in6(a % 12, dom.residues));
        }
        const int32_t x = b.B[r];
        // Hit when the predicted sign and the drawn sign are on the same side: both domestic or
        // both not.
        return !isNull(x) && !isNull(d.sx) && in6(d.sx, dom.predicted) == in6(x, dom.drawn);
    } else if constexpr (Cat == 8) {
        // Both parts must match: the colour value halved against C and the parity against K.
        return !isNull(d.bs) && d.bs / 2 == b.C[r] && !isNull(d.parity) && d.parity == b.K[r];
    } else if constexpr (Cat == 9) {
        return d.key == b.H[r];
    } else if constexpr (Cat == 10) {
        const int32_t m = b.M[r];
        // The drawn M holds 1 for big, so it is negated to meet the key's -1.
        return !isNull(m) && d.key == -int64_t(m);
    } else if constexpr (Cat == 11) {
        return !isNull(d.bs) && d.bs % 3 == b.C[r];
    } else if constexpr (Cat == 12) {
        return !isNull(d.wx) && d.wx == b.D[r];
    } else if constexpr (Cat == 13) {
        const int32_t a = b.A[r];
        return !isNull(a) && d.key == a % 12;
    } else if constexpr (Cat == 14) {
        const int32_t m = b.M[r];
        return !isNull(m) && d.key == -int64_t(m) && !isNull(d.parity) && d.parity == b.K[r];
    } else {   // 15
        return d.key == b.E[r] && !isNull(d.parity) && d.parity == b.K[r];
    }
    // A Null drawn column (kNullInt) equals none of the predicted values compared with it
    // directly: they are remainders and digits far from the 32-bit minimum.
}

// Whether some judged ball shows what the category's keep statement looks for, read from the
// draw's presence bits (the any-of test; see Verifier::buildPresence).
template <int Cat>
inline bool presentIn(uint64_t bits, const Draw& d, const Domestic& dom)
{
    // has bounds-checks the bit, so a negative or too large key simply reads as absent.
    auto has = [bits](int64_t bit) { return bit >= 0 && bit <= 63 && ((bits >> bit) & 1) != 0; };
    if constexpr (Cat == 0) {
        // Mirrors keepSelects<0> in its any-of form: remainder 0 looks for 49, a negative
        // remainder finds nothing.
        return d.key2 == 0 ? has(49) : d.key2 > 0 && has(d.key2);
    } else if constexpr (Cat == 1) {
        return !isNull(d.zodiac) && has(int64_t(d.zodiac) + 16);
    } else if constexpr (Cat == 2 || Cat == 3 || Cat == 9) {
        return has(d.key);
    } else if constexpr (Cat == 4) {
        return d.key2 == 0 ? has(13) : has(d.key);
    } else if constexpr (Cat == 5 || Cat == 6) {
        return !isNull(d.parity) && has(d.parity);
    } else if constexpr (Cat == 7) {
        if (dom.byResidue) return has(d.sx ? 0 : 1);
        return !isNull(d.sx) && has(in6(d.sx, dom.predicted) ? 0 : 1);
    } else if constexpr (Cat == 8) {
        return !isNull(d.bs) && !isNull(d.parity) && d.bs / 2 >= 0 && d.parity >= 0 &&
               has(int64_t(d.bs / 2) * 2 + d.parity);
    } else if constexpr (Cat == 10) {
        // Key -1 reads bit 1 (big), key 0 bit 0.
        return has(-d.key);
    } else if constexpr (Cat == 11) {
        return !isNull(d.bs) && has(d.bs % 3);
    } else if constexpr (Cat == 12) {
        return !isNull(d.wx) && has(d.wx);
    } else if constexpr (Cat == 13) {
        return has(d.key + 16);
    } else if constexpr (Cat == 14) {
        // Same layout as buildPresence's pair(): value·2 + parity, with the big flag negated back
        // to 1 or 0.
        return !isNull(d.parity) && d.parity >= 0 && has(-d.key * 2 + d.parity);
    } else {   // 15
        return !isNull(d.parity) && d.parity >= 0 && d.key >= 0 && has(d.key * 2 + d.parity);
    }
}

// Rows that the category's kill statement(s) select for the ball.
template <int Cat>
inline bool killSelects(const Ball& b, const Draw& d, const Domestic& dom)
{
    const int r = d.r;
    if constexpr (Cat == 0) {
        const int32_t a = b.A[r];
        const int64_t m = d.key2;
        // Kill selects a draw when the prediction differs from the drawn value; remainder 0
        // differs from anything but 49.
        return !isNull(a) && ((m != a && m != 0) || (a != 49 && m == 0));
    } else if constexpr (Cat == 1) {
        const int32_t x = b.B[r];
        return !isNull(x) && !isNull(d.zodiac) && d.zodiac != x % 12;
    } else if constexpr (Cat == 2) {
        // Unlike keep, kill skips a Null drawn column, so on a Null column both forms give a miss.
        return !isNull(b.E[r]) && d.key != b.E[r];
    } else if constexpr (Cat == 3) {
        return !isNull(b.F[r]) && d.key != b.F[r];
    } else if constexpr (Cat == 4) {
        const int32_t g = b.G[r];
        return !isNull(g) && ((d.key != g && d.key2 != 0) || (g != 13 && d.key2 == 0));
    } else if constexpr (Cat == 5) {
        return !isNull(b.K[r]) && !isNull(d.parity) && d.parity != b.K[r];
    } else if constexpr (Cat == 6) {
        return !isNull(b.L[r]) && !isNull(d.parity) && d.parity != b.L[r];
    } else if constexpr (Cat == 7) {
        if (dom.byResidue) {
            const int32_t a = b.A[r];
            return !isNull(a) && d.sx != int(in6(a % 12, dom.residues));
        }
        const int32_t x = b.B[r];
        return !isNull(x) && !isNull(d.sx) && in6(d.sx, dom.predicted) != in6(x, dom.drawn);
    } else if constexpr (Cat == 8) {
        const int32_t c = b.C[r], k = b.K[r];
        // In the paired categories a difference in either part selects the draw.
        return (!isNull(c) && !isNull(d.bs) && d.bs / 2 != c) || (!isNull(k) && !isNull(d.parity) && d.parity != k);
    } else if constexpr (Cat == 9) {
        return !isNull(b.H[r]) && d.key != b.H[r];
    } else if constexpr (Cat == 10) {
        const int32_t m = b.M[r];
        return !isNull(m) && d.key != -int64_t(m);
    } else if constexpr (Cat == 11) {
        const int32_t c = b.C[r];
        return !isNull(c) && !isNull(d.bs) && d.bs % 3 != c;
    } else if constexpr (Cat == 12) {
        const int32_t x = b.D[r];
        return !isNull(x) && !isNull(d.wx) && d.wx != x;
    } else if constexpr (Cat == 13) {
        const int32_t a = b.A[r];
        return !isNull(a) && d.key != a % 12;
    } else if constexpr (Cat == 14) {
        const int32_t m = b.M[r], k = b.K[r];
        return (!isNull(m) && d.key != -int64_t(m)) || (!isNull(k) && !isNull(d.parity) && d.parity != k);
    } else {   // 15
        const int32_t e = b.E[r], k = b.K[r];
        return (!isNull(e) && d.key != e) || (!isNull(k) && !isNull(d.parity) && d.parity != k);
    }
}

}  // namespace

template <int Cat>
void Verifier::judge(std::optional<bool> bolKill, Evaluation& ev, bool shown) const
{
    // Only Pingte and Pingma use the any-of test; every other edition judges one ball.
    const bool anyOf = s_.banben == app::BanbenPingte || s_.banben == app::BanbenPingma;
    const int lastBall = s_.banben == app::BanbenPingte ? 7 : 6;
    // An empty flag: judged as keep by the position tests, as kill by the any-of test.
    const bool kill = anyOf ? (!bolKill || *bolKill) : (bolKill && *bolKill);

    std::array<Ball, 8> balls{};
    if (anyOf)
        for (int i = 1; i <= lastBall; ++i) balls[i] = ballColumns(h_, i);
    else
        balls[0] = ballColumns(h_, s_.banben == app::BanbenPingwei ? s_.intPingWei : 7);

    Domestic dom{};
    const int domesticSigns[6] = {1, 6, 7, 9, 10, 11};
    for (int j = 0; j < 6; ++j) {
        dom.predicted[j] = s_.intSxShunxu[domesticSigns[j]];
        dom.drawn[j] = s_.intSxNianling[domesticSigns[j]];
        dom.residues[j] = s_.intSxNianling[domesticSigns[j]] % 12;
    }
    dom.byResidue = s_.domesticByResidue;

    // 生肖: one New Year threshold, that of the newest draw's zodiac year (or the year the
    // settings name), for every draw.
    const int newestYear = testZodiacYear();
    // BanbenMingzhong has already returned unless this year lies inside intChunjie, so the index
    // is in range here.
    const int threshold = Cat == 1 ? s_.intChunjie[newestYear] : 0;
    const int32_t* issue = h_.ints(SQQH);
    const int32_t* nextIssue = h_.ints(QQH);
    // bolDasSetup shifts the parity by one: v 7 gives (7 + 2) Mod 2 = 1 without it and (7 + 1) Mod
    // 2 = 0 with it; a negative v can give parity -1.
    const int das = s_.bolDasSetup ? -1 : 0;

    for (int r = ev.begin; r < ev.end; ++r) {
        int8_t& out = ev.verdicts[r - ev.begin];
        const int64_t v = ev.pre[r - ev.begin];
        if (v == Evaluation::kNoPrediction) {
            out = NoVerdict;
            continue;
        }
        Draw d{r, v, 0, 0, kNullInt, kNullInt, kNullInt, kNullInt, kNullInt};
        predictedKey<Cat>(d, s_.intDsIni);
        if constexpr (Cat == 5 || Cat == 6 || Cat == 8 || Cat == 14 || Cat == 15) {
            int64_t t = v;
            if (addLong(t, 2) && addLong(t, das)) d.parity = int32_t(t % 2);
        }
        if constexpr (Cat == 1) {
            const int32_t q = issue[r], qn = nextIssue[r];
            if (!isNull(q) && !isNull(qn)) {
                int64_t x = 12000;
                // A serial on or before the threshold gives before = -1, so subtracting it adds
                // one year.
                const int64_t before = (q % 1000) <= threshold ? -1 : 0;
                // Example: v 3, newest year 2024, next issue 2024050, serial 49 past the
                // threshold: x = 12000 + 3 + 2023 − 2024 = 12002, remainder 2; with intSxIni 1 the
                // zodiac is (2 + 12 + 1) Mod 12 = 3. Any step leaving the Long range leaves the
                // zodiac Null.
                if (addLong(x, v) && addLong(x, newestYear - 1) && addLong(x, -(qn / 1000)) && addLong(x, -before))
                    d.zodiac = int32_t(((x % 12) + 12 + s_.intSxIni) % 12);
            }
        }
        if (Cat == 7 && dom.byResidue) {
            // With classes by residue, d.sx is only a 1/0 flag for a domestic residue, compared
            // with the flag from the drawn A.
            d.sx = int32_t(in6(int32_t((v % 49) % 12), dom.residues));
        } else if constexpr (Cat == 7 || Cat == 8 || Cat == 11 || Cat == 12) {
            // With LsXs in the grid, the shown readings come from the draw's own computed value,
            // not from the prediction.
            if (shown && s_.bolLsXs) {
                const std::optional<double> x = ev.value(r);
                if constexpr (Cat == 7) {
                    if (const auto z = zodiacValue(x, r)) d.sx = *z;
                } else if constexpr (Cat == 12) {
                    if (const auto w = elementValue(x)) d.wx = *w;
                } else {
                    if (const auto c = colourValue(x)) d.bs = *c;
                }
            } else {
                // The readings of the prediction, a Long: its number is ((v − 1) Mod 49) + 1.
                const int64_t n = v - 1 < INT32_MIN ? kNullInt : (v - 1) % 49 + 1;
                const bool inSets = n >= 1 && n <= 49;
                if constexpr (Cat == 7) {
                    if (n != kNullInt) d.sx = s_.intSxShunxu[inSets ? signTables_[yearTable_[r]][n] : 11];
                } else if constexpr (Cat == 12) {
                    if (s_.bolWxQzSetup) {
                        if (n != kNullInt) d.wx = inSets ? element_[n] : s_.intWx[4];
                    } else if (s_.elementRule == ElementRule::Bare) {
                        d.wx = int32_t(v % 5);
                    } else {
                        // Example: intWxIni 1 and v 13: 3 − 1 = 2 selects intWx[2], the same
                        // reading elementValue gives the value 13.
                        const int rem = int(v % 5) - s_.intWxIni;
                        d.wx = s_.intWx[rem >= 0 && rem <= 3 ? rem : 4];
                    }
                } else {
                    if (s_.bolBsQzSetup) d.bs = int32_t(v % 6);
                    else if (n != kNullInt) d.bs = inSets ? colour_[n] : s_.intBsLv;
                }
            }
        }
        if (!anyOf) {
            // Position test: the verdict is a hit exactly when the chosen statement selects the
            // row.
            out = (kill ? killSelects<Cat>(balls[0], d, dom) : keepSelects<Cat>(balls[0], d, dom, false)) ? Hit : Miss;
        } else {
            // A draw shows the predicted value when some ball has it.
            bool drawn = false;
            // The bitset answers for all balls at once; an irregular row, whose values did not fit
            // the bits, is tested ball by ball.
            if (!irregular_[Cat][r])
                drawn = presentIn<Cat>(present_[Cat][r], d, dom);
            else
                for (int i = 1; i <= lastBall && !drawn; ++i) drawn = keepSelects<Cat>(balls[i], d, dom, true);
            // Keep hits when some ball shows the predicted value; kill hits when none does.
            out = (drawn != kill) ? Hit : Miss;
        }
    }
}

void Verifier::BanbenMingzhong(int maType, std::optional<bool> bolKill, Evaluation& ev, bool shown) const
{
    // Prefilled so every early return leaves all draws without a verdict, which windowStatistics
    // counts as misses.
    ev.verdicts.assign(size_t(ev.end - ev.begin), int8_t(NoVerdict));
    if (maType < 0 || maType > 15) return;
    // A Pingwei position outside 1..6 has no ball to judge.
    if (s_.banben == app::BanbenPingwei && (s_.intPingWei < 1 || s_.intPingWei > 6)) return;
    if (maType == 1) {
        const int y = testZodiacYear();
        // The zodiac category needs the threshold of the year testZodiacYear names, so a year
        // outside the table leaves it unjudged.
        if (y < 0 || y >= int(s_.intChunjie.size())) return;
    }
    switch (maType) {
    case 0: judge<0>(bolKill, ev, shown); break;
    case 1: judge<1>(bolKill, ev, shown); break;
    case 2: judge<2>(bolKill, ev, shown); break;
    case 3: judge<3>(bolKill, ev, shown); break;
    case 4: judge<4>(bolKill, ev, shown); break;
    case 5: judge<5>(bolKill, ev, shown); break;
    case 6: judge<6>(bolKill, ev, shown); break;
    case 7: judge<7>(bolKill, ev, shown); break;
    case 8: judge<8>(bolKill, ev, shown); break;
    case 9: judge<9>(bolKill, ev, shown); break;
    case 10: judge<10>(bolKill, ev, shown); break;
    case 11: judge<11>(bolKill, ev, shown); break;
    case 12: judge<12>(bolKill, ev, shown); break;
    case 13: judge<13>(bolKill, ev, shown); break;
    case 14: judge<14>(bolKill, ev, shown); break;
    case 15: judge<15>(bolKill, ev, shown); break;
    }
}

GsStat Verifier::verify(const Program* program, const Formula& formula, Evaluation* scratch,
                        bool readingsOfShown) const
{
    Evaluation local;
    // With a scratch Evaluation the caller can still read the values and verdicts after the call;
    // verifyFormulas reads the newest value from it.
    Evaluation& ev = scratch ? *scratch : local;
    const int start = windowStart();
    evaluate(program, formula, start, rows_, ev, readingsOfShown);
    GsStat s;
    // evaluate was given [start, rows_), so verdicts holds exactly rows_ − start entries, oldest
    // first.
    windowStatistics(ev.verdicts.data(), rows_ - start, s_.bolZqlJq, s);
    perNumberStatistics(formula.maType, formula.bolKill, s);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Runs

VerificationRun verifyFormulas(const History& history, const std::vector<Formula>& formulas,
                               const Settings& settings)
{
    const Verifier verifier(history, settings);
    VerificationRun run;
    run.rows = verifier.rowCount();
    run.newestZodiacYear = verifier.newestZodiacYear();
    // n is the window's length, the same count verify passes to windowStatistics.
    const int64_t n = run.rows - verifier.windowStart();
    // The weights k² summed over 1..n; example n 3: 3·4·7/6 = 14, matching windowStatistics.
    run.lngYsTotal = settings.bolZqlJq ? n * (n + 1) * (2 * n + 1) / 6 : n;

    QHash<QString, std::optional<Program>> programs;
    Evaluation scratch;
    run.results.reserve(formulas.size());
    for (const Formula& f : formulas) {
        auto it = programs.find(f.gongshi);
        // Programs are cached by formula text, a failed compile as an empty optional, so each
        // distinct text is compiled once per run.
        if (it == programs.end()) it = programs.insert(f.gongshi, Program::compile(f.gongshi));
        const Program* program = it->has_value() ? &**it : nullptr;
        FormulaResult res;
        res.formula = f;
        // An invalid formula is still verified, with all values Null, so it gets a 0% rate over
        // the full window.
        res.valid = program != nullptr;
        res.stat = verifier.verify(program, f, &scratch);
        // verify left the evaluation in scratch, and its range always ends at rows, so the newest
        // row's value is there.
        if (run.rows > 0) res.lastValue = scratch.value(run.rows - 1);
        run.results.push_back(std::move(res));
    }
    return run;
}

void leaveZodiacState(int year)
{
    app::Module1& m = app::m1();
    m.lngSxYear = year;
    for (int k = 0; k < 12; ++k) {
        // r is the truncating remainder, not the floorMod12 that the Verifier's sign tables use; a
        // negative r leaves strSxHaoma[k] as it was.
        const int r = (year - (1972 + k)) % 12;
        if (r >= 0) m.strSxHaoma[k] = m.strYushu[r];
        // With bolSxSetup the values run intSxIni + k in order; otherwise they follow the year's
        // residue.
        m.intSx[k] = int16_t(m.bolSxSetup ? m.intSxIni + k : r + m.intSxIni);
    }
}

// ---------------------------------------------------------------------------------------------
// Entries

namespace {

// An out-of-range slot goes to the first or the last slot.
int slotIndex(int slot) { return std::clamp(slot, 0, Entries::kSlots - 1); }

}  // namespace

void Entries::store(const VerificationRun& run, int slot)
{
    // Entries of formulas absent from this run keep their earlier results; a result with the same
    // idx replaces the old one.
    auto& byIdx = bySlot_[size_t(slotIndex(slot))];
    for (const FormulaResult& r : run.results) {
        const int idx = r.formula.idx;
        // A negative idx has no place in the table and is dropped.
        if (idx < 0) continue;
        if (size_t(idx) >= byIdx.size()) byIdx.resize(size_t(idx) + 1);
        byIdx[idx] = Entry{r.formula, r.stat, r.lastValue};
    }
    // lngYsTotal_ is shared by all slots; the newest store sets it.
    lngYsTotal_ = run.lngYsTotal;
}

const Entry* Entries::find(int idx, int slot) const
{
    const auto& byIdx = bySlot_[size_t(slotIndex(slot))];
    // An idx never stored, or out of range, gives nullptr.
    if (idx < 0 || size_t(idx) >= byIdx.size() || !byIdx[idx]) return nullptr;
    return &*byIdx[idx];
}

std::vector<Entry> Entries::all(int slot) const
{
    std::vector<Entry> out;
    // In idx order, skipping gaps.
    for (const auto& e : bySlot_[size_t(slotIndex(slot))])
        if (e) out.push_back(*e);
    return out;
}

void Entries::clear()
{
    for (auto& byIdx : bySlot_) byIdx.clear();
    lngYsTotal_ = 0;
}

Entries& entries()
{
    // Constructed once on the first call and shared by all callers for the rest of the process.
    static Entries instance;
    return instance;
}

}  // namespace verify
