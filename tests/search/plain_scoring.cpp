/*
 * Scores one candidate expression against a draw history, one draw at a time. The expression's
 * value on draw r − 1 is rounded half to even and kept only if it fits 32 bits; it then becomes
 * the prediction for draw r. statement() tests that prediction against the category's column for
 * one ball, or for any of several balls in the any-of editions. The hit flags over the trailing
 * window are folded into a rate (weighted by k² when bolZqlJq is set), the longest hit and miss
 * runs, and the runs still open at the last draw. Every edition setting is read from app::m1(),
 * which must be filled before the call.
 */
#include "search/plain_scoring.h"

#include <cmath>
#include <optional>
#include <vector>

#include "app/module1.h"
#include "platform/vb.h"
#include "verify/formula_engine.h"

namespace plain {

namespace {

// contains() is a substring search. Every entry is exactly two digits between 、 separators, so a
// two-digit text matches only a whole entry.
const QString kRed = QStringLiteral("01、02、07、08、12、13、18、19、23、24、29、30、34、35、40、45、46");
const QString kBlue = QStringLiteral("03、04、09、10、14、15、20、25、26、31、36、37、41、42、47、48");

// % truncates toward zero, so jmod(-50, 49) is -1, not 48.
int64_t jmod(int64_t a, int64_t b) { return a % b; }   // keeps the dividend's sign, as MOD

int column(int ball, char letter) { return verify::attributeColumn(ball, letter); }

// The two-digit text of ((P − 1) Mod 49) + 1.
QString numberText(int64_t p)
{
    // For example, p = 98 gives 48 + 1 = 49, shown as "49", and p = 0 gives 0, shown as "00". For
    // p = -5 the result is -5, which is negative and printed without padding.
    const int64_t m = jmod(p - 1, 49) + 1;
    return m < 0 ? QString::number(m) : QString::asprintf("%02lld", static_cast<long long>(m));
}

int colourWalk(int64_t p)
{
    const app::Module1& m = app::m1();
    // With bolBsQzSetup the colour is simply p mod 6. Otherwise it is chosen by looking the
    // number's text up in the two lists.
    if (m.bolBsQzSetup) return int(jmod(p, 6));
    const QString t = numberText(p);
    if (kRed.contains(t)) return m.intBsHong;
    if (kBlue.contains(t)) return m.intBsLan;
    return m.intBsLv;
}

int elementWalk(int64_t p)
{
    const app::Module1& m = app::m1();
    // Here the lookup is the set-up case, the reverse of colourWalk. Without bolWxQzSetup the
    // element is p mod 5. With it, the first strWxHaoma list holding the text decides, and intWxTu
    // is used when no list holds it.
    if (!m.bolWxQzSetup) return int(jmod(p, 5));
    const QString t = numberText(p);
    const int values[4] = {m.intWxJin, m.intWxMu, m.intWxShui, m.intWxHuo};
    for (int e = 0; e < 4; ++e)
        if (m.strWxHaoma[e].contains(t)) return values[e];
    return m.intWxTu;
}

bool domestic(int64_t x)
{
    const app::Module1& m = app::m1();
    for (int k : {1, 6, 7, 9, 10, 11})
        if (x == m.intSxNianling[k] % 12) return true;
    return false;
}

// The statement of a category on ball `b` of row r: `eq` the "=" form (the draw shows the
// predicted value), otherwise the kill form "<>".
bool statement(const verify::History& h, int r, int b, int cat, int64_t p, bool eq)
{
    const app::Module1& m = app::m1();
    auto col = [&](char x) { return int64_t(h.ints(column(b, x))[r]); };
    const int64_t das = m.bolDasSetup ? -1 : 0;
    // das turns the parity to that of p + 1 when bolDasSetup is set. For example, p = 4 gives
    // jmod(5, 2) = 1 with the setup and 0 without it.
    const int64_t parity = jmod(p + 2 + das, 2);
    auto cmp = [eq](int64_t a, int64_t b) { return eq ? a == b : a != b; };
    switch (cat) {
    case 0: {
        const int64_t a = col('A'), md = jmod(p, 49);
        // Residue 0 stands for ball 49. For example, p = 98 gives md = 0, which is a keep hit only
        // when column A is 49.
        return eq ? ((md == a && md != 0) || (a == 49 && md == 0)) : ((md != a && md != 0) || (a != 49 && md == 0));
    }
    case 1: {
        const int y = m.lngSxYear - 1, c = m.intChunjie[size_t(m.lngSxYear)];
        const int64_t sqqh = h.ints(verify::SQQH)[r], qqh = h.ints(verify::QQH)[r];
        const int64_t before = jmod(sqqh, 1000) <= c ? -1 : 0;
        // before is -1 when the last three digits of SQQH are at or below the intChunjie entry for
        // lngSxYear. The prediction is shifted by the year offset, the issue's thousands part and
        // intSxIni, then folded into 0..11.
        const int64_t z = jmod(jmod(12000 + p + y - qqh / 1000 - before, 12) + 12 + m.intSxIni, 12);
        return cmp(z, jmod(col('B'), 12));
    }
    case 2: return cmp(jmod(p, 5), col('E'));
    case 3: return cmp(jmod(p, 10), col('F'));
    case 4: {
        const int64_t md = jmod(p, 49), g = col('G');
        // Digit sum of the residue, where residue 0 counts as 49 with digit sum 13. For example, p
        // = 49 hits keep when G is 13.
        return eq ? ((md / 10 + md % 10 == g && md != 0) || (g == 13 && md == 0))
                  : ((md / 10 + md % 10 != g && md != 0) || (g != 13 && md == 0));
    }
    case 5: return cmp(parity, col('K'));
    case 6: return cmp(parity, col('L'));
    // Both sides compare class membership, not residues. So 13 and 25, both residue 1, always give
    // the same answer.
    case 7: return cmp(domestic(jmod(jmod(p, 49), 12)), domestic(jmod(col('A'), 12)));
    case 8: {
        const int bs = colourWalk(p);
        // Both parts must match for a keep hit. The kill form is its negation, so it hits when
        // either part differs.
        return eq ? (bs / 2 == col('C') && parity == col('K')) : (bs / 2 != col('C') || parity != col('K'));
    }
    case 9: {
        const int64_t md = jmod(p, 7);
        // With intDsIni, residue 0 is read as 7 and residues 1 to 6 are unchanged. For example, p
        // = 14 gives 0, which becomes 7.
        const int64_t seg = m.intDsIni != 0 ? md + 7 - ((md + 6) / 7) * 7 : md;
        return cmp(seg, col('H'));
    }
    // An odd p gives -1 and an even p 0, compared with -M. A negative odd p has jmod -1, so it
    // counts as even.
    case 10: return cmp(jmod(p, 2) == 1 ? -1 : 0, -col('M'));
    case 11: return cmp(colourWalk(p) % 3, col('C'));
    case 12: return cmp(elementWalk(p), col('D'));
    case 13: return cmp(jmod(p, 12), jmod(col('A'), 12));
    case 14: {
        const int64_t big = jmod(p, 4) >= 2 ? -1 : 0;
        // big is -1 when p mod 4 is 2 or 3.
        return eq ? (big == -col('M') && parity == col('K')) : (big != -col('M') || parity != col('K'));
    }
    default: {
        // Category 15 and above: half of the last digit, compared with E, together with the parity
        // against K.
        const int64_t half = jmod(p, 10) / 2;
        return eq ? (half == col('E') && parity == col('K')) : (half != col('E') || parity != col('K'));
    }
    }
}

}  // namespace

search::Score score(const verify::History& h, const QString& gongshi, int category, bool kill)
{
    const app::Module1& m = app::m1();
    const int n = h.rowCount();
    // The text is dereferenced unchecked, so it must compile.
    const auto program = verify::Program::compile(gongshi);
    std::vector<std::optional<int64_t>> pre(static_cast<size_t>(n));
    for (int r = 1; r < n; ++r)
        if (const auto v = program->evaluateRow(h, r - 1)) {
            const double x = platform::vb::roundHalfEven(*v);
            // pre[0] stays empty. A rounded value outside the 32-bit range is dropped too, and
            // either way that draw counts as a miss.
            if (x >= -2147483648.0 && x <= 2147483647.0) pre[size_t(r)] = int64_t(x);
        }
    std::vector<bool> gsgl(static_cast<size_t>(n), false);
    for (int r = 0; r < n; ++r) {
        if (!pre[size_t(r)]) continue;   // no prediction: a miss
        const int64_t p = *pre[size_t(r)];
        if (m.intBanben == app::BanbenPingte || m.intBanben == app::BanbenPingma) {
            bool shown = false;
            for (int b = 1; b <= (m.intBanben == app::BanbenPingte ? 7 : 6); ++b)
                shown = shown || statement(h, r, b, category, p, true);
            // Pingte looks at balls 1 to 7 and Pingma at 1 to 6. Keep hits when any ball shows the
            // "=" form. Kill hits only when no ball shows it, which is not the per-ball "<>" form.
            gsgl[size_t(r)] = kill ? !shown : shown;
        } else {
            const int b = m.intBanben == app::BanbenPingwei ? m.intPingWei : 7;
            // Pingwei looks at the ball at intPingWei and the other editions at ball 7. Kill there
            // uses the "<>" form on that single ball.
            gsgl[size_t(r)] = statement(h, r, b, category, p, !kill);
        }
    }
    int first = 0;
    if (m.intJsqs == 0) first = 1;
    else first = std::max(0, n - m.intJsqs - 1);
    search::Score s;
    double total = 0;
    double trueSum = 0;
    int trueRun = 0, errRun = 0;
    int k = 0;
    for (int r = first; r < n; ++r) {
        ++k;
        // k counts from 1 at the window start. For example, hits at k = 1 and 3 weigh 1 and 9 out
        // of 14, giving 71.43%.
        const double w = m.bolZqlJq ? double(k) * k : 1;
        total += w;
        if (gsgl[size_t(r)]) {
            errRun = 0;
            trueSum += w;
            ++trueRun;
            s.intSsTrueCon = std::max(s.intSsTrueCon, trueRun);
        } else {
            trueRun = 0;
            ++errRun;
            s.intSsErrCon = std::max(s.intSsErrCon, errRun);
        }
    }
    // total is 0 only when the window is empty (first ≥ n), and then no rate is set.
    if (total > 0) s.sglSsRate = float(trueSum / total * 100);
    s.intSsTrueLst = trueRun;
    // One of the two open runs is always 0, because each draw resets the other.
    s.intSsErrLst = errRun;
    return s;
}

}  // namespace plain
