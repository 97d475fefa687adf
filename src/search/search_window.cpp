/*
 * Carries the search window's handlers over one shared SearchState and the copied control values.
 * load() resets the controls and fills them from the settings store, the formula database's
 * per-category counts and the edition's default bounds. The command handlers check the stored
 * history, set up state and hand an activity to the engine through setRunning, or they store and
 * read settings. command12 runs Tm3 once per category and half, and stores each result through
 * command8. Settings writes here keep going after a refused write, and the refusal is reported
 * once.
 */
#include "search/search_window.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/categories.h"
#include "app/databases.h"
#include "app/history_needed.h"
#include "app/module1.h"
#include "formulas/cibiao.h"
#include "formulas/found_formulas.h"
#include "platform/db.h"
#include "platform/ui.h"
#include "platform/vb.h"
#include "search/search_export.h"
#include "search/search_ticks.h"
#include "search/vocabulary.h"
#include "verify/verification.h"

namespace search {

namespace {

// The four bounds that differ per category and edition, kill keys 0, 3, 4, 8 and keep keys 10,
// 13, 14, 18; the other six are alike everywhere.
using DefaultRow = std::array<float, 8>;
constexpr std::array<DefaultRow, 16> kTemaDefaults = {{
    {99, 1, 256, 64, 3.1f, 79, 2, 1},     {93, 1, 48, 24, 10.7f, 26, 4, 2},  {81, 3, 24, 16, 23.7f, 14, 6, 2},
    {92, 2, 48, 24, 12.3f, 26, 4, 2},     {93, 1, 48, 24, 11.3f, 30, 4, 2},  {51, 8, 8, 6, 51, 8, 8, 6},
    {51, 8, 8, 6, 51, 8, 8, 6},           {51, 8, 8, 6, 51, 8, 8, 6},        {84, 3, 32, 16, 19.6f, 16, 5, 2},
    {88, 2, 32, 16, 17.6f, 20, 5, 2},     {51, 8, 8, 6, 51, 8, 8, 6},        {70, 4, 12, 8, 38.1f, 9, 8, 3},
    {81, 3, 32, 12, 23.4f, 14, 5, 2},     {93, 1, 48, 24, 10.7f, 26, 4, 2},  {78, 4, 24, 8, 30, 12, 8, 3},
    {92, 2, 48, 24, 12.8f, 26, 4, 2},
}};
// defaultBound picks this table for app::BanbenPingte; it has the same row and column layout.
constexpr std::array<DefaultRow, 16> kPingteDefaults = {{
    {90.4f, 2, 46, 28, 18, 20, 3, 1}, {58, 5, 12, 4, 50, 8, 10, 5},  {17, 16, 4, 1, 83, 3, 32, 16},
    {50, 7, 11, 6, 59, 5, 13, 3},     {56, 5, 12, 3, 54, 6, 14, 6},  {51, 8, 8, 6, 51, 8, 8, 6},
    {51, 8, 8, 6, 51, 8, 8, 6},       {51, 8, 8, 6, 51, 8, 8, 6},    {29, 13, 6, 1, 80, 3, 26, 14},
    {35, 11, 8, 1, 75, 3, 20, 8},     {51, 8, 8, 6, 51, 8, 8, 6},    {7, 40, 2, 1, 97, 1, 140, 88},
    {21, 17, 5, 1, 84, 2, 49, 18},    {58, 5, 12, 4, 50, 8, 10, 5},  {15, 25, 4, 1, 92, 2, 52, 29},
    {52, 6, 12, 2, 57, 5, 15, 6},
}};
// defaultBound picks this table for app::BanbenPingma; it has the same layout.
constexpr std::array<DefaultRow, 16> kPingmaDefaults = {{
    {91.7f, 2, 56, 24, 14, 24, 4, 1},   {64, 5, 16, 6, 46, 8, 10, 4},   {29, 12, 6, 1, 78, 3, 32, 16},
    {55, 5, 14, 6, 55, 6, 14, 5},       {63.5f, 5, 18, 9, 51, 6, 13, 3}, {51, 8, 8, 6, 51, 8, 8, 6},
    {51, 8, 8, 6, 51, 8, 8, 6},         {51, 8, 8, 6, 51, 8, 8, 6},     {36.6f, 10, 10, 1, 76, 3, 21, 9},
    {43, 9, 8, 4, 68, 4, 18, 9},        {51, 8, 8, 6, 51, 8, 8, 6},     {10, 28, 3, 1, 94.7f, 1, 79, 49},
    {30, 12, 7, 1, 80, 3, 32, 14},      {64, 5, 16, 6, 48, 7, 11, 5},   {19, 17, 4, 1, 88, 2, 47, 19},
    {56, 6, 12, 4, 55, 6, 12, 7},
}};

// One name per statistic, indexed by box j / 2. The Text1 boxes come in pairs, the even box the
// lower bound and the odd box the upper, so box 7 is the upper bound of name 3.
const char16_t* const kStatisticNames[5] = {u"正确率", u"最大连错", u"最大连对", u"最后连错", u"最后连对"};

// Gives the kill word for true and the keep word for false; load and option2Click keep it in
// strShaSheng.
QString shaSheng(bool kill) { return kill ? QStringLiteral("杀") : QStringLiteral("生"); }

// Tells the user that the settings store refused a write (nothing is reported as stored).
bool reportStore(bool ok, const QString& title)
{
    // Only a refusal is reported. The result is passed back so a handler can return it, as
    // command8 does.
    if (!ok)
        platform::ui().messageBox(QStringLiteral("设置未能写入设置文件，请检查设置文件是否可写。"), title,
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
    return ok;
}

}  // namespace

// A function-local static: it is built on the first call, and every later caller gets this same
// object.
SearchState& gsglState()
{
    static SearchState state;
    return state;
}

// Keys 0..9 are the kill half and 10..19 the keep half, and b = key % 10 names the bound. Bounds
// 1, 2, 5, 6, 7 and 9 are fixed (100, 0 or 32768) in every edition; only 0, 3, 4 and 8 come from
// the edition's table.
float defaultBound(app::Banben banben, int category, int key)
{
    const int b = key % 10;
    const int half = key / 10;
    switch (b) {
    case 1: return 100;
    case 2: case 6: case 7: return 0;
    case 5: case 9: return 32768;
    default: break;
    }
    const auto& table = banben == app::BanbenPingte  ? kPingteDefaults
                        : banben == app::BanbenPingma ? kPingmaDefaults
                                                      : kTemaDefaults;
    // Maps bounds 0, 3, 4 and 8 to columns 0..3, shifted by 4 for the keep half. Key 13 gives b 3
    // and half 1, so column 5, which in kTemaDefaults row 1 is 26.
    const int column = (b == 0 ? 0 : b == 3 ? 1 : b == 4 ? 2 : 3) + 4 * half;
    return table[static_cast<size_t>(category)][static_cast<size_t>(column)];
}

QString option1Caption(app::Banben banben, int k) { return app::categoryCaption(banben, k); }

QString label4Caption(app::Banben banben, int k)
{
    return app::categoryCaption(banben, k, app::CaptionPlace::PlanLabels);
}

// Gives the shortest text that reads back as the same double, so stored bounds and targets
// round-trip through the settings file.
QString numberText(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

int storedElementCount(SearchSettings& settings, int category)
{
    const int byDefault = category == 0 ? 12 : 8;
    const QString t = settings.read(QString::number(category), QStringLiteral("text2"), QString::number(byDefault));
    if (!platform::vb::isNumeric(t)) return byDefault;
    const double v = std::clamp(platform::vb::val(t), 2.0, 128.0);
    return static_cast<int>(platform::vb::roundHalfEven(v));
}

// Every addition is rounded halves-to-even. With bolBaoyou, a target of 10 against 7 formulas held
// adds 3, and a category already at or above its target adds nothing; without bolBaoyou the target
// 10 is added whole.
void planTotal(SearchState& s, SearchControls& c)
{
    double sum = 0;
    for (size_t k = 0; k < 16; ++k) {
        const double t = platform::vb::val(c.text5[k]);
        const double h = platform::vb::val(c.label5[k]);
        if (s.bolBaoyou) {
            if (h < t) sum = platform::vb::roundHalfEven(sum + (t - h));
        } else {
            sum = platform::vb::roundHalfEven(sum + t);
        }
    }
    // The clamp keeps the sum inside int64's range before the conversion, since converting an
    // out-of-range double to an integer is undefined. Label6 is then added up in double.
    s.intFanganXinzeng = static_cast<int64_t>(std::clamp(sum, -9.0e18, 9.0e18));
    c.label6 = numberText(double(s.intGsZongshu) + double(s.intFanganXinzeng));
}

GsglLogic::GsglLogic(SearchState& state, SearchControls& controls, SearchSettings& settings, SearchEngine& engine)
    : s_(state), c_(controls), settings_(settings), engine_(engine)
{
}

// An invalid result counts as a failed read and leaves count untouched. A valid count above 32767
// is capped there to fit the int16_t. error may be null.
bool GsglLogic::countCategory(int k, int16_t& count, QString* error)
{
    platform::Database& db = app::dbFormula();
    const QVariant v = db.scalar(QStringLiteral("SELECT count(*) FROM Gongshi WHERE MaType = ?"), {k});
    if (!v.isValid()) {
        if (error) *error = db.lastError();
        return false;
    }
    count = static_cast<int16_t>(std::min(v.toLongLong(), 32767LL));
    return true;
}

void GsglLogic::load()
{
    // Starts from a default-constructed SearchControls, so nothing shown earlier survives, and
    // every value read below lands on these defaults.
    c_ = SearchControls();
    const app::Module1& m = app::m1();

    // 1-3: the parameter-kind ticks and the kinds they give
    for (int i = 0; i <= 16; ++i) {
        const QString t = settings_.read(QStringLiteral("GSCSck2"), QString::number(i), QStringLiteral("1"));
        if (!platform::vb::isNumeric(t)) continue;
        const auto v = platform::vb::cint(platform::vb::val(t));
        if (v && *v >= 0 && *v <= 2) c_.check2[static_cast<size_t>(i)] = *v;
    }
    s_.intCsLeiCount = 0;
    // intCsLei is filled from slot 1, because the count is raised before the store. Ticks on boxes
    // 0 and 5 give intCsLei[1] = 0, intCsLei[2] = 5 and a count of 2. Only the value 1 counts as
    // ticked.
    for (int i = 0; i < 16; ++i)
        if (c_.check2[static_cast<size_t>(i)] == 1) s_.intCsLei[static_cast<size_t>(++s_.intCsLeiCount)] = static_cast<int16_t>(i);
    s_.bolCsQihao = c_.check2[16] == 1;

    // 4-7: end-constant ranges, kill/keep word, plan mode, formula counts
    s_.intZhongleiFanwei = kZhongleiFanwei;
    s_.strShaSheng = shaSheng(true);
    s_.bolBaoyou = true;
    s_.intGsZongshu = 0;
    QStringList unreadable;
    QString error;
    // A category whose count cannot be read keeps 0 in intLeiGsCount and its Label5 as designed,
    // and is named in one message after the loop. error holds only the last failure's text. When
    // addInt gives no sum, the total is left as it was.
    for (int k = 0; k < 16; ++k) {
        int16_t n = 0;
        s_.intLeiGsCount[static_cast<size_t>(k)] = 0;
        if (!countCategory(k, n, &error)) {
            unreadable << option1Caption(m.intBanben, k);
            continue;
        }
        s_.intLeiGsCount[static_cast<size_t>(k)] = n;
        c_.label5[static_cast<size_t>(k)] = QString::number(n);
        if (const auto sum = platform::vb::addInt(s_.intGsZongshu, n)) s_.intGsZongshu = *sum;
    }
    c_.label6 = QString::number(s_.intGsZongshu);

    // 8: the bound table, kill then keep; a stored text that is not a number keeps the bound
    for (int half = 0; half < 2; ++half)
        for (int cat = 0; cat < 16; ++cat)
            for (int b = 0; b < 10; ++b) {
                // Key b + 10 * half addresses sglGsFanwei[cat][b][half]. The edition default is
                // passed as the read's fallback, so a missing key takes the default.
                const int key = b + 10 * half;
                const QString t = settings_.read(QString::number(cat), QString::number(key),
                                                 numberText(defaultBound(m.intBanben, cat, key)));
                if (const auto v = platform::vb::csng(t)) s_.sglGsFanwei[cat][b][half] = *v;
            }

    // 9-10: category 0, kill, on screen
    s_.bolSsKill = true;
    s_.intDqZhonglei = 0;
    // The boxes show the kill half of category 0, matching the bolSsKill and intDqZhonglei just
    // set.
    for (int j = 0; j < 10; ++j) c_.text1[static_cast<size_t>(j)] = verify::singleText(s_.sglGsFanwei[0][j][0]);

    // 11: the element count of category 0, shown as the search takes it
    hScroll1Change(storedElementCount(settings_, 0));

    // 12-14: order letters, found list, vocabulary
    s_.strShunxuZimu = {QStringLiteral("L"), QStringLiteral("D")};
    s_.found.clear();
    s_.intSsZhonglei = 0;
    // The draw-level codes and words depend on Module1's year and bolDqkj flags, so they are
    // rebuilt from the current settings on each load.
    fillDrawLevel(m.bolYear, m.bolDqkj, s_.strQhCanshu, s_.strQhCanshuCN);

    // All unreadable categories are reported together once the counts are done, so load still
    // finishes, with zero counts for them.
    if (!unreadable.isEmpty())
        platform::ui().messageBox(QStringLiteral("无法读取以下种类的公式数量：%1。\n%2").arg(unreadable.join(u'、'), error),
                                  QStringLiteral("公式搜索"), platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
}

// There is no range check here: the value is taken as given and narrowed to int16_t for
// intYuanshu.
void GsglLogic::hScroll1Change(int value)
{
    c_.hScroll1 = value;
    s_.intYuanshu = static_cast<int16_t>(value);
    c_.text2 = QString::number(value);
}

// Index 0 selects kill and any other index selects keep. The boxes then show the chosen half of
// category intDqZhonglei, not of the chosen Option1.
void GsglLogic::option2Click(int index)
{
    c_.option2Kill = index == 0;
    s_.bolSsKill = index == 0;
    s_.strShaSheng = shaSheng(s_.bolSsKill);
    const int half = killIndex(s_.bolSsKill);
    for (int j = 0; j < 10; ++j)
        c_.text1[static_cast<size_t>(j)] = verify::singleText(s_.sglGsFanwei[s_.intDqZhonglei][j][half]);
}

void GsglLogic::check2MouseUp()
{
    s_.intCsLeiCount = 0;
    for (int i = 0; i < 16; ++i)
        if (c_.check2[static_cast<size_t>(i)] == 1) s_.intCsLei[static_cast<size_t>(++s_.intCsLeiCount)] = static_cast<int16_t>(i);
    s_.bolCsQihao = c_.check2[16] == 1;
    // Each write comes before the &&, so a refused write does not skip the later ones, and one
    // message covers all 17.
    bool ok = true;
    for (int i = 0; i <= 16; ++i)
        ok = settings_.write(QStringLiteral("GSCSck2"), QString::number(i), QString::number(c_.check2[static_cast<size_t>(i)])) && ok;
    reportStore(ok, QStringLiteral("公式组成参数类别选择"));
}

// Asks the engine for the stored draw count and leaves the decision and the message to
// app::refuseWithoutHistory; error carries the text of a read failure.
bool GsglLogic::refusedWithoutHistory(const QString& title)
{
    QString error;
    const int draws = engine_.storedDraws(&error);
    return app::refuseWithoutHistory(draws, kSearchDrawsNeeded, title, error);
}

void GsglLogic::command1()
{
    if (refusedWithoutHistory(QStringLiteral("公式搜索"))) return;
    s_.lngYanzhengCount = 0;
    // When no Option1 is chosen (-1), the search falls back to category 0.
    s_.intSsZhonglei = static_cast<int16_t>(std::max(0, chosenCategory()));
    s_.bolSsKill = c_.option2Kill;
    // Each box passes through val and numberText, so strSsFanwei holds the numbers in the same
    // text form as the stored bounds.
    for (int j = 0; j < 10; ++j)
        s_.strSsFanwei[static_cast<size_t>(j)] = numberText(platform::vb::val(c_.text1[static_cast<size_t>(j)]));
    engine_.setRunning(Activity::FreeSearch, true);
}

void GsglLogic::command2() { engine_.setRunning(Activity::FreeSearch, false); }

bool GsglLogic::command8()
{
    // The chosen category is taken first, so the message below names the category being stored.
    if (chosenCategory() >= 0) s_.intDqZhonglei = static_cast<int16_t>(chosenCategory());
    // Every box is checked before anything is stored.
    for (int j = 0; j < 10; ++j) {
        const QString& t = c_.text1[static_cast<size_t>(j)];
        if (!platform::vb::isNumeric(t)) {
            // A busy cursor set by command12 is lifted while the message is up, and put back after
            // it.
            const bool wasBusy = c_.busy;
            if (wasBusy) platform::ui().setBusy(false);
            platform::ui().messageBox(
                QStringLiteral("%1%2“%3”不是数字，%4类参数设置未保存。")
                    .arg(QString::fromUtf16(kStatisticNames[j / 2]), j % 2 == 0 ? QStringLiteral("下限") : QStringLiteral("上限"),
                         t, option1Caption(app::m1().intBanben, s_.intDqZhonglei)),
                QStringLiteral("保存当前种类参数设置"), platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
            if (wasBusy) platform::ui().setBusy(true);
            return false;
        }
    }
    // Only the half shown (bolSsKill) is stored, under keys j + 10 * half in the category's
    // section. Memory gets the Single value and the settings file gets the double's text.
    const int half = killIndex(s_.bolSsKill);
    const QString section = QString::number(s_.intDqZhonglei);
    bool ok = true;
    for (int j = 0; j < 10; ++j) {
        const QString& t = c_.text1[static_cast<size_t>(j)];
        s_.sglGsFanwei[s_.intDqZhonglei][j][half] = platform::vb::csng(t).value_or(0);
        ok = settings_.write(section, QString::number(j + 10 * half), numberText(platform::vb::val(t))) && ok;
    }
    // The element count in Text2 is stored with the bounds; storedElementCount reads it back.
    ok = settings_.write(section, QStringLiteral("text2"), numberText(platform::vb::val(c_.text2))) && ok;
    return reportStore(ok, QStringLiteral("保存当前种类参数设置"));
}

void GsglLogic::command9()
{
    // The targets go to section SSSZ, keys 0..15, in numberText form; command10 reads them back.
    bool ok = true;
    for (int i = 0; i < 16; ++i)
        ok = settings_.write(QStringLiteral("SSSZ"), QString::number(i), numberText(platform::vb::val(c_.text5[static_cast<size_t>(i)]))) && ok;
    reportStore(ok, QStringLiteral("保存设置"));
}

void GsglLogic::command10()
{
    for (int i = 0; i < 16; ++i)
        c_.text5[static_cast<size_t>(i)] = settings_.read(QStringLiteral("SSSZ"), QString::number(i), QStringLiteral("0"));
    // Text5 receives the read texts as stored, with 0 as the default, and the plan total is
    // recomputed from them.
    planTotal(s_, c_);
}

void GsglLogic::command5()
{
    if (refusedWithoutHistory(QStringLiteral("确定搜索方案开始搜索"))) return;
    // A refused history leaves everything as it was. Past that check, the found list is cleared
    // even if a count fails below.
    s_.found.clear();
    s_.intLeiHegeCount = 0;
    c_.label4Colour[0] = kLabelRed;
    QStringList unreadable;
    QString error;
    for (int k = 0; k < 16; ++k) {
        s_.intLeiGsCount[static_cast<size_t>(k)] = 0;
        // Only categories with a numeric target are counted; the others keep 0.
        if (!platform::vb::isNumeric(c_.text5[static_cast<size_t>(k)])) continue;
        int16_t n = 0;
        if (countCategory(k, n, &error)) s_.intLeiGsCount[static_cast<size_t>(k)] = n;
        else unreadable << option1Caption(app::m1().intBanben, k);
    }
    if (!unreadable.isEmpty()) {
        // A plan on a count that is not known would search for the wrong number of formulas.
        platform::ui().messageBox(QStringLiteral("无法读取以下种类的公式数量：%1，搜索方案未开始。\n%2")
                                      .arg(unreadable.join(u'、'), error),
                                  QStringLiteral("确定搜索方案开始搜索"), platform::MsgButtons::OkOnly,
                                  platform::MsgIcon::Exclamation);
        return;
    }
    // The plan starts at category 0; command6 continues from intFanganZhonglei.
    s_.intFanganZhonglei = 0;
    c_.option1 = 0;
    engine_.setRunning(Activity::PlanSearch, true);
}

void GsglLogic::command6()
{
    if (s_.intFanganZhonglei >= 16) return;   // the plan has ended: nothing to continue
    if (refusedWithoutHistory(QStringLiteral("公式搜索"))) return;
    engine_.setRunning(Activity::PlanSearch, true);
}

void GsglLogic::command7() { engine_.setRunning(Activity::PlanSearch, false); }

void GsglLogic::command11()
{
    if (refusedWithoutHistory(QStringLiteral("公式搜索"))) return;
    // With no Option1 chosen, the previous intSsZhonglei stays.
    if (chosenCategory() >= 0) s_.intSsZhonglei = static_cast<int16_t>(chosenCategory());
    s_.lngYanzhengCount = 0;
    engine_.setRunning(Activity::Tuning, true);
}

void GsglLogic::command12()
{
    if (refusedWithoutHistory(QStringLiteral("更新参数默认设置"))) return;
    const auto answer = platform::ui().messageBox(
        QStringLiteral("此操作将耗时一分钟到数分钟自动搜索分析各类公式并分析其参数值，归纳出相对参数较高的数值为设置软件各类公式搜索的默认值，操作后各类公式搜索默认值将改变，是否确认更改搜索默认值？"),
        QStringLiteral("更新参数默认设置"), platform::MsgButtons::OkCancel, platform::MsgIcon::Question);
    if (answer == platform::MsgResult::Cancel) return;
    // The busy cursor lasts for the whole run, and c_.busy tells command8 to lift it around its
    // message.
    platform::BusyCursor busy;
    c_.busy = true;
    // Two passes, keep then kill, each over categories 15 down to 0, make 32 Tm3 runs. command8
    // stores each one under category j (Option1 is set to j) and the half in bolSsKill.
    for (int pass = 0; pass < 2; ++pass) {
        const bool kill = pass == 1;   // keep first, then kill
        s_.bolSsKill = kill;
        // Choosing the button runs its click handler only when the choice changes: a choice that
        // already stands leaves the bound boxes as they are.
        if (c_.option2Kill != kill) option2Click(kill ? 0 : 1);
        for (int j = 15; j >= 0; --j) {
            c_.option1 = j;
            s_.intSsZhonglei = static_cast<int16_t>(j);
            s_.lngYanzhengCount = 0;
            s_.intDqZhonglei = static_cast<int16_t>(j);
            engine_.Tm3(s_, c_);
            // A refused store stops the whole run; categories not yet reached keep their stored
            // bounds.
            if (!command8()) {
                c_.busy = false;
                return;
            }
        }
    }
    c_.busy = false;
}

void GsglLogic::transfer(bool replace)
{
    QList<formulas::NewFormula> rows;
    // The found arrays are 1-based, holding slots 1..intHegeCount.
    for (int i = 1; i <= s_.found.intHegeCount; ++i)
        rows << formulas::NewFormula{s_.found.intHegeZhonglei[static_cast<size_t>(i)],
                                     static_cast<bool>(s_.found.bolHegeKill[static_cast<size_t>(i)]),
                                     s_.found.strHegeGongshi[static_cast<size_t>(i)],
                                     s_.found.strHegeGongshiCN[static_cast<size_t>(i)]};
    const auto r = formulas::transferFoundFormulas(
        rows, replace ? formulas::FoundStore::Replace : formulas::FoundStore::Append, refresh);
    // The list is cleared only when the transfer reports Stored; otherwise it stays for another
    // try.
    if (r.outcome == formulas::FoundOutcome::Stored) s_.found.clear();
}

void GsglLogic::command3() { transfer(false); }
void GsglLogic::command4() { transfer(true); }

void GsglLogic::command20()
{
    exportFoundFormulas(c_.list1);
    // Selects the last line of list1 when the export left any.
    if (!c_.list1.isEmpty()) c_.list1Selected = static_cast<int>(c_.list1.size()) - 1;
}

}  // namespace search
