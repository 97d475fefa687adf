#pragma once
// frmGsbz "公式计算步骤": one formula worked through every draw of the history: the drawn
// numbers, the formula with its terms replaced by their values, and the formula's value. A
// double click on the grid exports it to "LSJS.xls".
#include <QDialog>
#include <QString>

namespace app {
class frmMain;
}
namespace platform {
class FlexGrid;
}

namespace tools {

// The formula whose steps are shown: its expression and its Chinese text, written by the
// formula grid's pop-up command and read when the window is built.
extern QString strGongshi;
extern QString strGongshiCN;

class frmGsbz : public QDialog {
    Q_OBJECT
public:
    explicit frmGsbz(QWidget* parent = nullptr);
    // The program-wide instance, created on first use.
    static frmGsbz* instance();
    // The instance when one is loaded, else nullptr.
    static frmGsbz* existing();

    // Builds the grid for strGongshi over the draws of the current database.
    void Form_Load();
    // The grid to "LSJS.xls" in the program's folder, opened with the desktop.
    void MSFlexGrid1_DblClick();

    platform::FlexGrid* MSFlexGrid1 = nullptr;
};

// The pop-up item mnuCulate "查询该公式历史计算式(&U)": the formula right-clicked last
// (intGsIdxSel) into strGongshi and strGongshiCN, and the window shown for it (rebuilt when it
// is already open). Nothing happens when no formula has that number; a history that cannot be
// read or holds no draw is told, and nothing changes.
void mnuCulate_Click(app::frmMain& w);

inline const QString kStepsExportFile = QStringLiteral("LSJS.xls");
// The window's caption, also the title of its messages.
extern const QString kStepsTitle;

}  // namespace tools
