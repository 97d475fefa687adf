/*
 * Builds the "说明" window, a 53 by 9 grid that shows the cell lists from param_codes, with two
 * buttons that switch the code cells between code names and the latest draw's values. Form_Load
 * runs once from the constructor and again from Command2. Command1 reads the cached history of the
 * formula database and overwrites only the cells for which that draw holds a value. A click on the
 * grid copies the current cell's text to the clipboard.
 */
#include "tools/frmshuoming.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/databases.h"
#include "app/forms.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "platform/flexgrid.h"
#include "tools/param_codes.h"
#include "verify/history_cache.h"

namespace tools {

namespace {

// Each listed cell is written in place, and cells not in the list keep their text, so the values
// from Command1 are laid over the codes instead of clearing the grid.
void writeCells(platform::FlexGrid& g, const std::vector<CodeCell>& cells)
{
    for (const CodeCell& c : cells) g.setTextMatrix(c.row, c.col, c.text);
}

}  // namespace

frmShuoming::frmShuoming(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShuoming"));
    setWindowTitle(QStringLiteral("说明"));

    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(app::songti(9));
    // The size must be set before any writeCells call, because the cell lists address rows up to
    // 52 and column 8.
    MSFlexGrid1->setRows(kCodeRows);
    MSFlexGrid1->setCols(kCodeCols);

    Command2 = new QPushButton(QStringLiteral("显示参数代码"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("显示当期参数值"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    for (QPushButton* b : {Command2, Command1}) b->setMinimumSize(113, 33);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addSpacing(40);
    buttons->addWidget(Command1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(buttons);
    resize(599, 582);

    connect(Command1, &QPushButton::clicked, this, &frmShuoming::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmShuoming::Command2_Click);
    connect(MSFlexGrid1, &platform::FlexGrid::click, this, &frmShuoming::MSFlexGrid1_Click);
    // Runs after the grid is sized, so the first fill lands in existing cells.
    Form_Load();
}

frmShuoming* frmShuoming::instance()
{
    static QPointer<frmShuoming> slot;
    return app::formInstance(slot);
}

void frmShuoming::Form_Load()
{
    writeCells(*MSFlexGrid1, headingCells());
    // bolYear is read when this runs, so the text of rows 41 and 46 follows the setting at the
    // time of the last load or reload.
    writeCells(*MSFlexGrid1, codeCells(app::m1().bolYear));
}

void frmShuoming::Command1_Click()
{
    platform::Database& db = app::dbFormula();   // 平位: the current position's database
    // If the database is not open, history stays null, nothing is written and the grid keeps what
    // it shows.
    const verify::History* history = db.isOpen() ? verify::cachedHistory(db.handle()) : nullptr;
    MSFlexGrid1->setVisible(false);
    if (history && history->rowCount() > 0)
        writeCells(*MSFlexGrid1, valueCells(*history, history->rowCount() - 1, app::m1().bolYear));
    MSFlexGrid1->setVisible(true);
}

void frmShuoming::Command2_Click()
{
    MSFlexGrid1->setVisible(false);
    Form_Load();
    MSFlexGrid1->setVisible(true);
}

void frmShuoming::MSFlexGrid1_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is cleared first, so the grid text replaces anything that was held before.
    clipboard->clear();
    clipboard->setText(MSFlexGrid1->text());
}

}  // namespace tools
