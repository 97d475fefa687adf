#pragma once
// frmLslb "历史开奖列表": the stored position-value list as a grid, the category choice of the
// highlighting, the position picker of the 平特 and 平码 editions, and the exports.
//
// The window is shown modeless. Closing it with the close box unloads it: the next run loads it
// afresh (category 特码, the picker's default). A run that ends while it is open refills its grid
// and raises it, keeping the category and the position chosen.
#include <QWidget>

#include <array>
#include <cstdint>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace platform {
class FlexGrid;
}

namespace poslist {

class frmLslb : public QWidget {
    Q_OBJECT
public:
    explicit frmLslb(QWidget* parent = nullptr);

    // The window as it stands (nullptr when not loaded).
    static frmLslb* current();
    // Shows the stored list: loads the window when it is not open, else refills it and raises it.
    static frmLslb* showList();

    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QGroupBox* Frame1 = nullptr;                 // 种类
    std::array<QRadioButton*, 16> Option1{};     // by category MaType
    QPushButton* Command2 = nullptr;             // the highlighting
    QPushButton* Command1 = nullptr;             // 查询结果导出(&O)
    QGroupBox* Frame2 = nullptr;                 // 码位 (平特, 平码)
    std::array<QRadioButton*, 8> Option2{};      // 1..6 平1位..平6位, 7 特码位 (平特)

    int16_t intLslbLei = 0;
    int16_t intMawei = 0;
    int16_t intLslbErrMin = 32767, intLslbErrMax = 0;

    void fill();
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Command2_Click();
    void Command1_Click();
    void MSFlexGrid1_DblClick();
};

}  // namespace poslist
