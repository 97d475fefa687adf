#pragma once
// frmErrarrLei "杀留值排序(鼠标双击列表反向排序)": the values of one category ranked after a
// one-category calculation, their statistics, the recent-draw comparison and the export.
#include <QDialog>

#include <vector>

#include "results/ranking.h"
#include "results/ranking_view.h"

class QGroupBox;
class QPushButton;

namespace platform {
class FlexGrid;
}

namespace results {

class frmErrarrLei : public QDialog {
    Q_OBJECT
public:
    explicit frmErrarrLei(QWidget* parent = nullptr);

    static frmErrarrLei* instance();
    static frmErrarrLei* existing();
    // The sort direction: kept for the whole run, also while the window is closed.
    static bool& bolFanxiang();

    // Rebuilds ErrarrLei from the value tallies of Module1 for intJsZhonglei and fills both grids.
    void FormActivate();
    void XianshiErrarrLei();
    void PaixuErrarrLei();

    void MSFlexGrid1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    const std::vector<RankRow>& shownRows() const { return rows_; }

    QGroupBox* Frame2_0 = nullptr;   // Frame2(0) "该类公式计算综合结果"
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    ComparisonFrame comparison;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;

private:
    void fillRanking(bool resorted);
    std::vector<RankRow> rows_;
    int category_ = 0;   // the category the rows were named by
};


}  // namespace results
