#pragma once
// frmErrarr "杀留值排序(鼠标双击列表反向排序)": the ranking of the 49 numbers after an
// all-category calculation, its statistics by exclusion count, the per-category breakdown under
// the tab strip, the recent-draw comparison and the export.
#include <QDialog>

#include <array>
#include <vector>

#include "results/ranking.h"
#include "results/ranking_view.h"

class QGroupBox;
class QPushButton;
class QTabBar;

namespace platform {
class FlexGrid;
}

namespace results {

class frmErrarr : public QDialog {
    Q_OBJECT
public:
    explicit frmErrarr(QWidget* parent = nullptr);

    // The program-wide instance, created on first use; existing() does not create it.
    static frmErrarr* instance();
    static frmErrarr* existing();
    // The sort direction: kept for the whole run, also while the window is closed.
    static bool& bolFanxiang();

    // Stores the number tallies of Module1 in Errarr, fills the ranking and the statistics, then
    // the breakdown.
    void FormActivate();
    void XianshiErrarr();
    void PaixuErrarr();
    void FenxiangJisuan();

    void MSFlexGrid1_DblClick();
    void TabStrip1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The rows as the ranking grid shows them.
    const std::vector<RankRow>& shownRows() const { return rows_; }

    QGroupBox* Frame2_1 = nullptr;   // Frame2(1) "公式总计算综合结果"
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    ComparisonFrame comparison;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QTabBar* TabStrip1 = nullptr;
    std::array<platform::FlexGrid*, 17> MSFlexGrid2{};   // 1..16
    QGroupBox* Frame3 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRanking();
    std::vector<RankRow> rows_;
};

}  // namespace results
