#pragma once
// frmShuoming "说明": the parameter codes of the stored expressions, position by position, or
// their values on the latest draw. A click on a cell copies its text to the clipboard.
#include <QDialog>

class QPushButton;

namespace platform {
class FlexGrid;
}

namespace tools {

class frmShuoming : public QDialog {
    Q_OBJECT
public:
    explicit frmShuoming(QWidget* parent = nullptr);
    // The program-wide instance, created on first use.
    static frmShuoming* instance();

    // The load: headings, words and the codes (YEAR as it stands now).
    void Form_Load();
    // "显示当期参数值": the latest draw's value in every code cell. With no draw the cells keep
    // what they show.
    void Command1_Click();
    // "显示参数代码": the codes again.
    void Command2_Click();
    // The current cell's text to the clipboard.
    void MSFlexGrid1_Click();

    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

}  // namespace tools
