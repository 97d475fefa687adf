#pragma once
// frmWxSetting "五行设定": the five-element table of Wxset.mdb as 49 choice boxes, its rotation
// to the current year and its save. Opened modal from the settings menu (mnuWxhmst).
#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class frmWxSetting : public QDialog {
    Q_OBJECT
public:
    explicit frmWxSetting(QWidget* parent = nullptr);
    // The program-wide instance, created on first use and loaded afresh after it was closed.
    static frmWxSetting* instance();

    void Form_Load();
    void Command2_Click();  // rotation
    void Command1_Click();  // save

    std::array<QComboBox*, 50> Combo1{};  // 1..49
    QLineEdit* Text1 = nullptr;   // 五行设置年份: the table's base year
    QLineEdit* Text2 = nullptr;   // 当前年份
    QLineEdit* Text3 = nullptr;   // 年份差额 (disabled)
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label3 = nullptr;

private:
    // The year of the table as last loaded or saved (the rotation starts from that table), and the
    // year that the boxes describe: that year, moved on by the difference once they were rotated.
    int baseYear_ = 0;
    int shownYear_ = 0;
    // Text2 as the load wrote it; a year typed over it is stored as typed.
    QString loadedText2_;
};

}  // namespace app
