#pragma once
// frmGsCsArr "公式排序设置": the three sort keys and the keep limit of the best-formula method.
//
// OK stores the choice in Module1 (strPaixu, bolPaixuDesc, intBaoliu) and hides the window, which
// keeps the user's selection for the next show. A keep limit outside 0 to the number of values the
// run counts against is told instead, and the window stays up for another. Closing it with the
// close box stores nothing and unloads it: the next show starts from the initial selection. Every show writes the default
// keep limit of the current category into Text1.
#include <QDialog>

#include <array>
#include <cstdint>

#include "app/edition.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace calc {

// The default keep limit that a show writes for the category in the edition; -1 when the box
// keeps its text (a category outside 0..15 in the special-number and 平位 editions).
int defaultKeepLimit(app::Banben banben, int intZhonglei);

// The values the keep limit of an all-category run counts against: the numbers 1..49.
inline constexpr int kNumberCount = 49;

// The keep limit of a box text: the number the text begins with, rounded half to even, held
// within the 16-bit range.
int16_t keepLimitOf(const QString& text);

class frmGsCsArr : public QDialog {
    Q_OBJECT
public:
    explicit frmGsCsArr(QWidget* parent = nullptr);

    // The program-wide instance, created on first use.
    static frmGsCsArr* instance();

    std::array<QGroupBox*, 3> Frame1{};        // 第一排序, 第二排序, 第三排序
    std::array<QRadioButton*, 5> Option1{};    // key 1
    std::array<QRadioButton*, 5> Option2{};    // key 2
    std::array<QRadioButton*, 5> Option3{};    // key 3
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;                // keep limit
    QPushButton* Command1 = nullptr;           // 确定(&O)

    // The number of values the keep limit counts against in the run that shows the window.
    int valueCount = kNumberCount;

    void Form_Activate();
    void Command1_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the program-wide frmGsCsArr modally for a run whose keep limit counts against
// `valueCount` values (kNumberCount, or the values of the category); true when the user confirmed
// it with OK, false when it was closed (then nothing was stored and the window is unloaded).
bool showSortDialog(int valueCount);

}  // namespace calc
