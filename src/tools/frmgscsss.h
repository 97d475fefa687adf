#pragma once
// frmGscsSs "参数设置公式搜索": the parameter-condition search window. The user fixes the
// element count, the start issue, the offset, the category and kill/keep, types per draw the
// value each element had, lets the matching find the parameters with those values, picks one
// per element, combines them into formulas and stores those in the library.
#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "formulas/gongshi_table.h"
#include "tools/condition_search.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace platform {
class Database;
}

namespace tools {

class frmGscsSs : public QDialog {
    Q_OBJECT
public:
    explicit frmGscsSs(QWidget* parent = nullptr);
    // The program-wide instance, created on first use.
    static frmGscsSs* instance();

    // ---- handlers (public so tests can drive them) ----
    void Form_Load();
    void Command1_Click();   // confirm the settings
    void Command2_Click();   // add the typed row
    void Command3_Click();   // remove the last row
    void Command4_Click();   // match parameters
    void Command5_Click();   // combine the chosen parameters into a formula
    void Command6_Click();   // append the combined formulas to the library
    void Command7_Click();   // replace the library by the combined formulas
    void Option1_Click();
    void Option2_Click(int index);
    void Option3_Click();

    // ---- window state ----
    int intYuanShu = 0;                       // element count N, set by a confirmation
    std::vector<TypedRow> rows;               // the typed rows (intHangShu = rows.size())
    QString strLeiMing;                       // caption of the chosen category
    QString strShaSheng = QStringLiteral("杀");
    bool bolKillSs = true;
    MatchResult found;                        // the last matching
    std::vector<std::vector<int>> shown;      // candidate of every entry of List2(p)
    std::vector<formulas::NewFormula> combined;   // waiting to be stored (intZuheShu = size)
    int intHangShu() const { return int(rows.size()); }
    int intZuheShu() const { return int(combined.size()); }

    // ---- controls ----
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;   // element count
    QLineEdit* Text2 = nullptr;   // start issue
    QLineEdit* Text3 = nullptr;   // offset
    QLineEdit* Text4 = nullptr;   // issue of the row being typed
    std::array<QLineEdit*, 17> Text5{};      // 0 the offset term, 1..16 the element values
    std::array<QLabel*, 15> Label4{};        // "+" between the value boxes
    std::array<QRadioButton*, 2> Option9{};  // + / -
    std::array<QRadioButton*, 16> Option1{}; // category
    std::array<QRadioButton*, 2> Option2{};  // 杀 / 生
    std::array<QRadioButton*, 2> Option6{};  // text form
    std::array<QRadioButton*, 2> Option3{};  // 落地 / 顺序
    std::array<QListWidget*, 17> List2{};    // 1..16 the parameters found per element
    QListWidget* List1 = nullptr;            // typed rows
    QListWidget* List3 = nullptr;            // combined formulas
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillLists();
    int chosenCategory() const;
    const std::vector<ConditionParam>& candidates() const;
    bool storeCombined(bool replace);
    void message(const QString& text, const QString& title);
    platform::Database* db_ = nullptr;   // the database whose draws the window reads (at load)
};

// The settings section and key of the start issue, and its default.
inline const QString kCscsssSection = QStringLiteral("Cscsss");
inline const QString kCscsssKey = QStringLiteral("YEAR");
inline const QString kCscsssDefault = QStringLiteral("2014122");

}  // namespace tools
