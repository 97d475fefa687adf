#pragma once
// frmXxlb "详细结果列表": the formulas behind a ticked-formula result, copied from the rows of the
// main window's formula grid that are marked ticked, with their export to gongshi.xls.
#include <QDialog>

class QPushButton;

namespace platform {
class FlexGrid;
}

namespace results {

class frmXxlb : public QDialog {
    Q_OBJECT
public:
    explicit frmXxlb(QWidget* parent = nullptr);

    // Builds the list afresh and shows the window modal (the Command2 of either ranking window).
    static void openList();
    // The instance while it is open (tests).
    static frmXxlb* existing();

    // Copies the marked rows of the main window's formula grid.
    void Form_Load();
    void Command1_Click();

    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace results
