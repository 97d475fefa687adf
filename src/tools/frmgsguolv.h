#pragma once
// frmGSGuolv "公式过滤设置窗口": the formula filter by statistic ranges. Shown, it proposes the
// ranges of the ticked formulas of the formula grid's view; "确定(&K)" unticks the formulas of
// the view outside a range, repaints the tick column, hides the window and reports how many
// remain ticked. Only the in-memory ticks change.
#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tools {

class frmGSGuolv : public QDialog {
    Q_OBJECT
public:
    explicit frmGSGuolv(QWidget* parent = nullptr);
    // The program-wide instance, created on first use.
    static frmGSGuolv* instance();

    // Activate: the proposed ranges of the ticked rows.
    void Form_Activate();
    // "确定(&K)": applies the ranges.
    void Command1_Click();

    std::array<QGroupBox*, 2> Frame1{};
    std::array<QLineEdit*, 20> Text1{};
    std::array<QLabel*, 20> Label1{};
    QPushButton* Command1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tools
