#include "results/frmxxlb.h"

#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

#include "app/forms.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "grids/grid_export.h"
#include "grids/grid_layout.h"
#include "platform/colours.h"
#include "platform/flexgrid.h"
#include "results/ranking_view.h"

namespace results {

namespace {

QPointer<frmXxlb>& slot()
{
    static QPointer<frmXxlb> s;
    return s;
}

// The back colour of column 0 that marks a ticked formula in the main grid.
constexpr quint32 kTickedMark = platform::kBlueMark;

}  // namespace

frmXxlb::frmXxlb(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmXxlb"));
    setWindowTitle(QStringLiteral("详细结果列表"));
    setFont(app::songti(10.5));
    setFixedSize(11295 / 15, 9000 / 15);
    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(6);
    placeTwips(MSFlexGrid1, 0, 0, 11295, 8295);
    Command1 = new QPushButton(QStringLiteral("导出数据(&E)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    // Its right edge where designed (at 11175 twips), as wide as its caption needs.
    const int width = std::max(1215 / 15, Command1->sizeHint().width());
    Command1->setGeometry(11175 / 15 - width, 8400 / 15, width, std::max(495 / 15, Command1->sizeHint().height()));
    connect(Command1, &QPushButton::clicked, this, &frmXxlb::Command1_Click);
    Form_Load();
}

frmXxlb* frmXxlb::existing() { return slot(); }

void frmXxlb::openList() { app::showModal(app::formInstance(slot())); }

void frmXxlb::Form_Load()
{
    platform::FlexGrid& d = *MSFlexGrid1;
    // The marked rows of the main grid, in its order.
    std::vector<int> marked;
    platform::FlexGrid* main = app::mainWindow() ? app::mainWindow()->MSFlexGrid2 : nullptr;
    if (main) {
        const int row = main->row(), col = main->col();
        main->setCol(0);
        for (int r = 1; r < main->rows(); ++r) {
            main->setRow(r);
            if (main->cellBackColor() == kTickedMark) marked.push_back(r);
        }
        main->setRow(row);
        main->setCol(col);
    }
    // Room for every marked row, and at least the ticked formulas the last calculation took.
    d.setRows(std::max<int>(app::m1().intXxlbRows, int(marked.size())) + 1);
    const int widths[6] = {600, 6000, 600, 600, 600, 2400};
    const char* const headings[6] = {"序号", "公式", "类型", "生杀", "结果", "号码"};
    for (int c = 0; c < 6; ++c) {
        d.setColWidth(c, widths[c]);
        d.setTextMatrix(0, c, QString::fromUtf8(headings[c]));
    }
    for (size_t n = 0; n < marked.size(); ++n) {
        const int r = int(n) + 1;
        d.setTextMatrix(r, 0, QString::number(r));
        for (int c = 1; c <= 5; ++c) d.setTextMatrix(r, c, main->textMatrix(marked[n], c));
    }
    // The short columns as wide as their texts need in the grid's font (a three-character
    // category caption), the room taken from the formula column.
    const QFontMetrics fm(d.font());
    int extra = 0;
    for (int c : {0, 2, 3, 4, 5}) {
        int widest = 0;
        for (int r = 0; r < d.rows(); ++r) widest = std::max(widest, fm.horizontalAdvance(d.textMatrix(r, c)));
        const int twips = (widest + grids::kCellPadding) * platform::FlexGrid::kTwipsPerPixel;
        if (twips <= widths[c]) continue;
        d.setColWidth(c, twips);
        extra += twips - widths[c];
    }
    d.setColWidth(1, std::max(widths[1] / 2, widths[1] - extra));
}

void frmXxlb::Command1_Click() { grids::DaochuExcel(*MSFlexGrid1, QStringLiteral("gongshi.xls")); }

}  // namespace results
