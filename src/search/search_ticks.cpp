/*
 * Runs single ticks of the three activities against a RunContext, which holds the scorer, the
 * random source, the cached bounds and the candidate between ticks. The free search draws and
 * scores a candidate and keeps it when every statistic lies within the bounds. The plan search
 * does the same category by category until each target is met. The tuning draws reduced candidates
 * and folds their scores into tuned bounds. Each tick returns a TickResult for the engine to act
 * on, and showCandidate copies the last candidate's texts and statistics to the controls.
 */
#include "search/search_ticks.h"

#include <cmath>

#include "app/module1.h"
#include "platform/vb.h"
#include "search/search_window.h"
#include "verify/verification.h"

namespace search {

namespace {

// strSsFanwei as numbers, parsed again only when a text changed.
const std::array<double, 10>& boundsOf(const SearchState& s, RunContext& run)
{
    // Each text is compared with the one last parsed into the same slot, and only a changed text
    // is parsed again with val.
    for (size_t i = 0; i < 10; ++i)
        if (run.boundTexts[i] != s.strSsFanwei[i]) {
            run.boundTexts[i] = s.strSsFanwei[i];
            run.bounds[i] = platform::vb::val(s.strSsFanwei[i]);
        }
    return run.bounds;
}

// Rounds half up to a whole number: 2.5 gives 3 and -2.5 gives -2.
QString wholeText(float v) { return QString::number(static_cast<long long>(std::floor(double(v) + 0.5))); }

// Draws, counts and scores one candidate of category intSsZhonglei; false with a bad constant.
bool drawAndScore(SearchState& s, SearchControls& c, RunContext& run)
{
    // With a bad end constant nothing is drawn and the tested count stays as it was.
    const auto choices = drawChoices(s, c);
    if (!choices) return false;
    drawCandidate(*run.rng, *choices, run.candidate);
    run.reduced = false;
    run.category = s.intSsZhonglei;
    // The count is raised before scoring, so it includes the candidate being scored.
    ++s.lngYanzhengCount;
    run.score = run.scorer->score(run.candidate, s.intSsZhonglei, s.bolSsKill);
    run.haveCandidate = true;
    return true;
}

// The candidate in hand joins the found list (its List1 line, the state's found arrays).
void keep(SearchState& s, SearchControls& c, RunContext& run)
{
    // Any Option6 value other than 1 gives the first text form.
    const Composed t = candidateTexts(run.candidate, s, static_cast<TextForm>(c.option6 == 1 ? 1 : 0), s.intSsZhonglei);
    s.strSsGongshi = t.gongshi;
    s.strSsGongshiCN = t.gongshiCN;
    c.list1 << t.gongshiCN;
    s.found.add(t.gongshi, t.gongshiCN, s.intSsZhonglei, s.bolSsKill);
}

}  // namespace

// history_ is kept only for draws(); the scorer and the columns that turn a Candidate into a
// Program are built from the same history and state.
ProgramScorer::ProgramScorer(const verify::History& history, const verify::Settings& settings, const SearchState& s)
    : history_(history), scorer_(history, settings), columns_(s.strQhCanshu, app::m1().bolYear)
{
}

Score ProgramScorer::score(const Candidate& c, int category, bool kill)
{
    return scorer_.score(columns_.program(c), category, kill);
}

int ProgramScorer::draws() const { return history_.rowCount(); }

// A score without a rate (empty window) is not folded and not counted. The first folded score is
// taken whole. Each later score moves a statistic halfway toward it only when it is better: a
// higher rate or true run, or a lower error run. For example, rates 0.6 then 0.8 give 0.7, and a
// following 0.5 leaves 0.7.
void fold(Tuned& t, const Score& s)
{
    if (!s.sglSsRate) return;
    const float rate = *s.sglSsRate;
    const float errCon = float(s.intSsErrCon), trueCon = float(s.intSsTrueCon);
    const float errLst = float(s.intSsErrLst), trueLst = float(s.intSsTrueLst);
    if (t.folded++ == 0) {
        t.rate = rate;
        t.errCon = errCon;
        t.trueCon = trueCon;
        t.errLst = errLst;
        t.trueLst = trueLst;
        return;
    }
    auto mean = [](float a, float b) { return float((double(a) + double(b)) / 2); };
    if (rate > t.rate) t.rate = mean(rate, t.rate);
    if (errCon < t.errCon) t.errCon = mean(errCon, t.errCon);
    if (trueCon > t.trueCon) t.trueCon = mean(trueCon, t.trueCon);
    if (errLst < t.errLst) t.errLst = mean(errLst, t.errLst);
    if (trueLst > t.trueLst) t.trueLst = mean(trueLst, t.trueLst);
}

// Nothing is written when no score was folded. Text1(8) is never below 1: a tuned true run under
// 1, such as 0.7, gives "1".
void writeTunedBounds(const Tuned& t, SearchControls& c)
{
    if (t.folded == 0) return;
    c.text1[0] = verify::singleText(t.rate);
    c.text1[3] = wholeText(t.errCon);
    c.text1[4] = wholeText(t.trueCon);
    c.text1[7] = wholeText(t.errLst);
    c.text1[8] = std::floor(t.trueLst) > 0 ? wholeText(t.trueLst) : QStringLiteral("1");
}

// Bounds come in pairs: b[0] and b[1] bound the rate, and b[2..9] bound the four runs. Each pair
// is widened by 0.0001 on both sides, so bounds 3 and 5 on intSsErrCon accept 3, 4 and 5. A score
// without a rate never passes.
bool withinBounds(const Score& s, const std::array<double, 10>& b)
{
    if (!s.sglSsRate) return false;
    bool ok = true;
    const float rate = *s.sglSsRate;
    if (!(float(b[0] - 0.0001) <= rate && rate <= float(b[1] + 0.0001))) ok = false;
    const int32_t runs[4] = {s.intSsErrCon, s.intSsTrueCon, s.intSsErrLst, s.intSsTrueLst};
    for (int t = 0; t < 4; ++t) {
        const double v = runs[t];
        if (!(b[2 + 2 * t] - 0.0001 <= v && v <= b[3 + 2 * t] + 0.0001)) ok = false;
    }
    return ok;
}

TickResult freeSearchTick(SearchState& s, SearchControls& c, RunContext& run)
{
    // A full list ends the run before any draw, so nothing is counted.
    if (s.found.full()) return TickResult::Full;
    if (!drawAndScore(s, c, run)) return TickResult::BadConstant;
    if (!withinBounds(run.score, boundsOf(s, run))) return TickResult::Continue;
    keep(s, c, run);
    c.text4 = QString::number(s.found.intHegeCount);
    // With Check1 ticked the run stops once the found count reaches Text1(15); Stop wins over Full
    // when both hold.
    if (c.check1 && platform::vb::val(c.text1[15]) <= s.found.intHegeCount) return TickResult::Stop;
    return s.found.full() ? TickResult::Full : TickResult::Continue;
}

// Works on category intFanganZhonglei. Each tick either draws one candidate for it or, when it is
// passed over or its target is met, moves the plan to the next category.
TickResult planTick(SearchState& s, SearchControls& c, RunContext& run)
{
    const int k = s.intFanganZhonglei;
    if (k < 0 || k > 15) return TickResult::Stop;   // the plan has ended
    const size_t kk = static_cast<size_t>(k);
    s.bolSsKill = c.option2Kill;
    bool searched = false;
    // A target that is not numeric passes the category over. In held mode (bolBaoyou) only the
    // part above intLeiGsCount is still sought: a target of 30 with 25 held leaves 5, while 30 or
    // more held passes it over.
    bool passOver = !platform::vb::isNumeric(c.text5[kk]);
    double remaining = 0;
    if (!passOver && s.bolBaoyou) {
        remaining = platform::vb::val(c.text5[kk]) - s.intLeiGsCount[kk];
        passOver = !(remaining > 0);
    }
    // A category that is passed over takes no formula: a full list stops only a category that
    // searches, so a plan whose list fills with its last target met passes the rest and ends.
    if (!passOver && s.found.full()) return TickResult::Full;
    if (!passOver) {
        // The stop count becomes the remaining number in held mode, or the target text otherwise.
        // The bounds of the chosen kill or keep half are shown in Text1(0..9), then read back from
        // those texts into strSsFanwei.
        c.text1[15] = s.bolBaoyou ? numberText(remaining) : c.text5[kk];
        s.intSsZhonglei = static_cast<int16_t>(k);
        const int half = killIndex(s.bolSsKill);
        for (size_t i = 0; i < 10; ++i) {
            c.text1[i] = verify::singleText(s.sglGsFanwei[k][i][half]);
            s.strSsFanwei[i] = numberText(platform::vb::val(c.text1[i]));
        }
        if (!drawAndScore(s, c, run)) return TickResult::BadConstant;
        searched = true;
        if (withinBounds(run.score, boundsOf(s, run))) {
            keep(s, c, run);
            ++s.intLeiHegeCount;
            c.text4 = QString::number(s.intLeiHegeCount);
            // The category goes on after the list is stored or cleared (继续).
            if (s.found.full() && platform::vb::val(c.text1[15]) > s.intLeiHegeCount) return TickResult::Full;
        }
        // The category goes on while fewer formulas were found for it than the stop count.
        if (platform::vb::val(c.text1[15]) > s.intLeiHegeCount) return TickResult::Continue;
    }
    // Kind k ends (its target reached, or passed over).
    c.label4Colour[kk] = kLabelBlue;
    // The finished category turns blue; unless it was the last, the next one becomes the chosen
    // category and turns red.
    s.intFanganZhonglei = static_cast<int16_t>(k + 1);
    if (k + 1 <= 15) {
        c.option1 = k + 1;
        c.label4Colour[kk + 1] = kLabelRed;
    }
    // The category's found count is reset only when this tick drew a candidate.
    if (searched) {
        s.intLeiHegeCount = 0;
        c.text4 = QStringLiteral("0");
    }
    // After category 15 the plan reaches 16 and stops, asking for the append when chkAutApd is
    // ticked.
    if (s.intFanganZhonglei == 16) {
        return c.chkAutApd ? TickResult::StopAndAppend : TickResult::Stop;
    }
    return TickResult::Continue;
}

// The count test comes first, so the tick after the Text7-th sample writes the tuned bounds and
// stops. The tuned values are reset only at the first sample, so a paused tuning resumes with its
// folds kept.
TickResult tuningTick(SearchState& s, SearchControls& c, RunContext& run)
{
    if (!(platform::vb::val(c.text7) > double(s.lngYanzhengCount))) {
        writeTunedBounds(run.tuned, c);
        return TickResult::Stop;
    }
    drawReducedCandidate(*run.rng, s.intYuanshu, s.bolCsQihao, s.intCsLeiCount, s.intCsLei,
                         s.intZhongleiFanwei[static_cast<size_t>(std::clamp<int>(s.intSsZhonglei, 0, 15))], run.candidate);
    run.reduced = true;
    ++s.lngYanzhengCount;
    if (s.lngYanzhengCount == 1) run.tuned = Tuned{};
    run.score = run.scorer->score(run.candidate, s.intSsZhonglei, s.bolSsKill);
    run.haveCandidate = true;
    fold(run.tuned, run.score);
    return TickResult::Continue;
}

// n comes from Text7 and a fractional n is cut down: 20.5 gives 20 samples, and any n below 1
// gives none and leaves Text1 unchanged. The end-constant range follows intDqZhonglei, while
// scoring uses intSsZhonglei.
void tuneAll(SearchState& s, SearchControls& c, RunContext& run)
{
    const double n = platform::vb::val(c.text7);
    run.tuned = Tuned{};
    const int range = s.intZhongleiFanwei[static_cast<size_t>(std::clamp<int>(s.intDqZhonglei, 0, 15))];
    long long k = 0;
    for (; k + 1 <= n; ++k) {
        drawReducedCandidate(*run.rng, s.intYuanshu, s.bolCsQihao, s.intCsLeiCount, s.intCsLei, range, run.candidate);
        run.score = run.scorer->score(run.candidate, s.intSsZhonglei, s.bolSsKill);
        fold(run.tuned, run.score);
    }
    if (k > 0) {
        c.text3 = QString::number(k);
        run.reduced = true;
        run.haveCandidate = true;
        // showCandidate prints lngYanzhengCount in Text3, so the sample count is put there only
        // for that call and the run's count is then restored.
        const int32_t count = s.lngYanzhengCount;   // Tm3 leaves the tested count alone
        s.lngYanzhengCount = static_cast<int32_t>(k);
        showCandidate(s, c, run);
        s.lngYanzhengCount = count;
    }
    writeTunedBounds(run.tuned, c);
}

// Shows each drawn candidate once, because clearing haveCandidate makes later calls do nothing
// until a tick draws again. Reduced candidates have no formula text, so Text11 keeps its last
// text. A score without a rate shows an empty rate box.
void showCandidate(const SearchState& s, SearchControls& c, RunContext& run)
{
    if (!run.haveCandidate) return;
    run.haveCandidate = false;
    c.text3 = QString::number(s.lngYanzhengCount);
    if (!run.reduced) {
        const Composed t = candidateTexts(run.candidate, s, static_cast<TextForm>(c.option6 == 1 ? 1 : 0), run.category);
        c.text11 = t.gongshiCN;
    }
    const Score& sc = run.score;
    c.text1[10] = sc.sglSsRate ? verify::singleText(*sc.sglSsRate) : QString();
    c.text1[11] = QString::number(sc.intSsErrCon);
    c.text1[12] = QString::number(sc.intSsTrueCon);
    c.text1[13] = QString::number(sc.intSsErrLst);
    c.text1[14] = QString::number(sc.intSsTrueLst);
}

// The text for a found list that is full, quoting count, the formulas found.
QString foundListFullMessage(int count)
{
    return QStringLiteral("已找到 %1 条合格公式，这是公式库能容纳的最多公式数，搜索已停止。\n\n"
                          "请先存入或清空合格公式，再继续搜索：“公式更新到数据库”以合格公式取代公式库中原有的全部公式；"
                          "“公式追加到数据库”只在公式库容得下全部合格公式时追加；关闭本窗口则清空合格公式。")
        .arg(count);
}

// The text for an end constant out of range, quoting text6 as it was entered.
QString badConstantMessage(const QString& text6)
{
    return QStringLiteral("公式末尾偏移常数“%1”超出 -32768 到 32767 的范围，请改正后再开始搜索。").arg(text6);
}

}  // namespace search
