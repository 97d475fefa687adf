#pragma once
// The logic of the search window frmGSGL: its load, the handlers that start, pause, plan, store and
// tune, and the transfers of the found formulas to the library and to a text file. Each works on
// the window's state and the values of its controls (search_state.h); the window copies its
// controls in before a handler and shows them again after it. Messages go through platform::ui().
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "app/edition.h"
#include "search/search_engine.h"
#include "search/search_settings.h"
#include "search/search_state.h"

namespace search {

// The program-wide state of the window: created zeroed on first use, kept for the program's run.
SearchState& gsglState();

// Stored default of bound key 0..19 of a category in an edition.
float defaultBound(app::Banben banben, int category, int key);

// Caption of Option1(k) and Label4(k) in an edition.
QString option1Caption(app::Banben banben, int k);
QString label4Caption(app::Banben banben, int k);

// The shortest decimal text of a number as the window stores and shows numbers.
QString numberText(double v);

// The fewest stored draws a search run needs: a candidate's value on a draw predicts the next
// draw, so the first draw has no verdict and a single draw gives figures of nothing.
constexpr int kSearchDrawsNeeded = 2;

// The element count of a category as stored (section the category, key "text2"), read into the
// scroll bar's range 2..128: a number is rounded (halves to even) and held to 2..128; a text that
// is not a number, or none, gives the category's default, 12 for category 0 and 8 for the others.
int storedElementCount(SearchSettings& settings, int category);

// The plan's total: intFanganXinzeng from the targets Text5 and the counts Label5 (with
// bolBaoyou only what a target asks above its count, else every target), and Label6 := the
// library's total intGsZongshu plus it.
void planTotal(SearchState& s, SearchControls& c);

class GsglLogic {
public:
    GsglLogic(SearchState& state, SearchControls& controls, SearchSettings& settings, SearchEngine& engine);

    // What a transfer to the library calls when the library has changed: the main window's
    // AddGongshi, AddHaoma and Yansuan.
    std::function<void()> refresh;

    // The load: the controls from their design state, then the settings, the formula counts of the
    // edition's database (in 平位 of the position in hand), the bound table and the vocabulary.
    void load();

    // HScroll1 change: intYuanshu and Text2 follow the scroll bar.
    void hScroll1Change(int value);
    // Option2 click: 0 杀, 1 生; Text1(0..9) show that half of the shown category's bounds.
    void option2Click(int index);

    // Check2, mouse released: the kinds rebuilt from the boxes, the 17 ticks stored.
    void check2MouseUp();
    void command1();   // 开始搜索(&F)
    void command2();   // 暂停搜索(&E)
    // 保存当前种类参数设置: false (nothing stored, the user told which box) when a bound box is
    // not a number as a whole, or when the settings store refused the write (the user is told).
    bool command8();
    void command9();   // 保存设置
    void command10();  // 调用设置
    void command5();   // 确定搜索方案开始搜索
    void command6();   // 继续
    void command7();   // 暂停
    void command11();  // 当前公式类在指定范围内检索最优参数设置
    void command12();  // 所有公式类在指定范围内检索最优参数设置并保存
    void command3();   // 公式追加到数据库(&A); also at the plan's end with chkAutApd
    void command4();   // 公式更新到数据库(&N)
    void command20();  // 公式中文导出

    // The chosen category: the first selected Option1 button, -1 when none.
    int chosenCategory() const { return c_.option1; }

private:
    // A run needs kSearchDrawsNeeded stored draws: with fewer, or a history that cannot be read,
    // the user is told in one message (titled `title`) and true is returned; nothing has changed.
    bool refusedWithoutHistory(const QString& title);
    // Counts the formulas of category k; false when the count cannot be read.
    bool countCategory(int k, int16_t& count, QString* error);
    void transfer(bool replace);

    SearchState& s_;
    SearchControls& c_;
    SearchSettings& settings_;
    SearchEngine& engine_;
};

}  // namespace search
