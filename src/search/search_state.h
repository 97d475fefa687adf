#pragma once
// The working state of the automatic formula search window frmGSGL: the window's own variables,
// which live for the program's run (closing the window keeps them; its next load sets what the
// load sets), and the values of its controls, which start from their design state at every load.
//
// Every handler of the window, the search timers and the tuning (the search engine) work on these
// two structs. Names follow the window's variables: intSsZhonglei is the category being searched,
// sglGsFanwei the bound table, strHegeGongshi... the found-formula list.
//
// No widget code here: the window copies its controls into SearchControls before a handler runs
// and shows SearchControls again after it.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "formulas/gongshi_table.h"

namespace search {

// Index of the kill/keep half of the bound table: bolSsKill + 1 with True as -1, so 0 kill, 1 keep.
inline int killIndex(bool bolSsKill) { return bolSsKill ? 0 : 1; }

// The formulas found in the present run, in the order found; entries 1..intHegeCount (entry 0
// unused). Each formula keeps the kill/keep flag of the search that accepted it.
//
// The list holds at most `limit` formulas, as many as the library can take: a search that fills
// it stops, and none starts again until the list is stored or cleared.
struct FoundFormulas {
    std::vector<QString> strHegeGongshi{QString()};     // the expression (stored as gongshi)
    std::vector<QString> strHegeGongshiCN{QString()};   // the Chinese text (gongshiCN, its List1 line)
    std::vector<int16_t> intHegeZhonglei{0};            // the category searched (MaType)
    std::vector<bool> bolHegeKill{true};                // bolSsKill when it was accepted
    int intHegeCount = 0;
    int limit = formulas::kMaxFormulas;

    // Takes entry intHegeCount + 1 (the list grows as needed); nothing when the list is full.
    void add(const QString& gongshi, const QString& gongshiCN, int16_t zhonglei, bool kill);
    // intHegeCount := 0: the list is empty, the next formula takes entry 1 again.
    void clear();
    bool full() const { return intHegeCount >= limit; }
};

// The window's variables.
struct SearchState {
    // --- set up by the load ---
    int16_t intYuanshu = 0;                     // element count of generated formulas (HScroll1)
    std::array<QString, 2> strShunxuZimu;       // order letters "L" (drawn), "D" (ascending)
    int16_t intSsZhonglei = 0;                  // category being searched
    bool bolSsKill = false;                     // True: kill search (杀)
    QString strShaSheng;                        // "杀" or "生", the kill/keep word of generated texts
    int16_t intCsLeiCount = 0;                  // ticked attribute kinds among Check2(0..15)
    std::array<int16_t, 17> intCsLei{};         // entries 1..intCsLeiCount: their indices, ascending
    bool bolCsQihao = false;                    // Check2(16): draw-level parameters may be drawn
    std::array<QString, 21> strQhCanshu;        // draw-level parameters: expression texts
    std::array<QString, 21> strQhCanshuCN;      // draw-level parameters: Chinese words
    float sglGsFanwei[16][10][2] = {};          // bounds [category][bound 0..9][0 kill, 1 keep]
    int16_t intDqZhonglei = 0;                  // category whose bounds the window shows
    bool bolBaoyou = false;                     // plan targets count formulas held (else added)
    std::array<int16_t, 16> intLeiGsCount{};    // formulas of each category in the library
    std::array<int16_t, 16> intZhongleiFanwei{};// range of the random end constant per category
    int16_t intGsZongshu = 0;                   // sum of intLeiGsCount

    // --- runs, plans and tuning ---
    int32_t lngYanzhengCount = 0;               // candidates tried in the current run (Text3)
    std::array<QString, 10> strSsFanwei;        // the bounds of the running search, decimal texts
    QString strSsGongshi;                       // the candidate in hand: expression
    QString strSsGongshiCN;                     // the candidate in hand: Chinese text
    FoundFormulas found;                        // strHegeGongshi, strHegeGongshiCN, intHegeZhonglei
    // Found for the plan's current category. The found list is stored or cleared and the plan goes
    // on, so a category's count passes the list's limit and a 16-bit count: it is held whole.
    int32_t intLeiHegeCount = 0;
    int16_t intFanganZhonglei = 0;              // category the plan search is on; 16 = finished
    int64_t intFanganXinzeng = 0;               // formulas the plan would add (no 16-bit limit)
};

// Colour values of the plan's category labels Label4 (the platform's order: 255 red).
constexpr int kLabelDefault = -1;    // the design fore colour
constexpr int kLabelRed = 255;       // the category being searched
constexpr int kLabelBlue = 0xFF0000; // a category done

// The values of the window's controls, as the window shows them. A default-constructed value is
// the design state.
struct SearchControls {
    int option1 = 0;                            // the chosen category button, -1 when none
    bool option2Kill = true;                    // Option2(0) 杀 chosen (else Option2(1) 生)
    QString text2 = QStringLiteral("16");       // element count, as shown
    int hScroll1 = 16;                          // 2..128
    std::array<int, 17> check2;                 // 0 not ticked, 1 ticked, 2 greyed
    std::array<QString, 16> text1;              // 0..9 bounds, 10..14 statistics, 15 stop count
    int option3 = 2;                            // order: 0 随机, 1 顺序, 2 落地
    bool option5Random = false;                 // end constant: Option5(1) 随机 (else 指定, Text6)
    QString text6 = QStringLiteral("0");
    int option6 = 0;                            // text form: 0 "[Xxx类]A+B", 1 "[X类公式]A+B=下期杀xx"
    int hScroll2 = 20;                          // tuning samples 20..1000
    QString text7 = QStringLiteral("20");
    QString text3;                              // candidates tested
    QString text4;                              // qualified formulas found
    QString text11;                             // the candidate under test
    bool check1 = false;                        // 自动中止
    QStringList list1;                          // the qualified formulas found, one line each
    int list1Selected = -1;
    bool option4Baoyou = true;                  // Option4(0) 公式保有数量 chosen
    std::array<QString, 16> text5;              // plan targets
    std::array<QString, 16> label5;             // formulas per category in the library
    std::array<int, 16> label4Colour;           // kLabelDefault, kLabelRed or kLabelBlue
    QString label6;                             // total held (after the plan)
    bool chkAutApd = false;                     // 搜索完毕公式自动追加到数据库
    bool busy = false;                          // the hourglass pointer

    SearchControls();
};

// The design texts of Text1(0..9) and Text1(15).
extern const std::array<const char*, 10> kText1Design;
inline const QString kText15Design = QStringLiteral("50");

}  // namespace search
