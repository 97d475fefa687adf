#pragma once
// frmMain: the main window, first object of the program and hub of every subsystem.
//
// Every control carries its VB name and is a public member; control arrays are std::array
// indexed as in VB (an index that the array does not use holds nullptr, e.g. MaskEdBox1[0]).
// The window builds its layout and its own handlers (settings menus, calculation panel,
// openers) in src/app; each subsystem connects its handlers in its own wiring function,
// defined in its own folder and called once at the end of construction:
//   wireHistory()  src/history/frmmain_history.cpp   imports, typed entry, online update, history menu
//   wireFormulas() src/formulas/frmmain_formulas.cpp  formula box, online formulas, export, formula menu
//   wireGrids()    src/grids/frmmain_grids.cpp        category buttons, Option3, Check1, HScroll1, sort, exports
//   wireCalc()     src/calc/frmmain_calc.cpp          the position-value list (Command12); the eight
//                  calculations that Command23 runs are in src/calc/frmmain_{best,ticked}_{all,lei}.cpp
//   wireEditions() src/editions/frmmain_editions.cpp  the 平位 position picker
// The public procedures that other windows call (AddGongshi, AddHaoma, Yansuan ...) are
// declared here and defined in the file of the subsystem that owns them.
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>

#include "app/lishisnapshot.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabBar;

namespace platform {
class Database;
class FlexGrid;
}

namespace app {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window with its design-time state and runs Form_Initialize. Form_Load is run
    // by the caller before the window is first shown.
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- start-up ----
    void Form_Initialize();
    void Form_Load();

    // ---- public procedures of the main window (defined by their subsystems) ----
    void AddGongshi();              // grids: fill the formula grid with every formula
    void AddHaoma();                // grids: reload rsLishi and rebuild the history grid
    void QihaoXianshi();            // grids: lngQihao, Text1 (next issue), Text3 (last issue)
    void AddGongshiZhonglei();      // grids: category view, rows
    void AddGongshiCsZhonglei();    // grids: category view, values and statistics
    void XianshiLei();              // grids: next-draw values of a category view
    void Yansuan();                 // verification of the current formula list
    void YansuanA();                // verification of one page of the history grid's formula columns
    void Dqzd();                    // history: rebuild of Lishi from the backup file
    void CompactDb();               // history: database compaction (special-number edition)

    // calculations run by Command23 (cases 0 to 7)
    void CalcNextBestAll();
    void CalcNextBestLei();
    void CalcNextTickedAll();
    void CalcNextTickedLei();
    void CalcVerifyBestAll();
    void CalcVerifyBestLei();
    void CalcVerifyTickedAll();
    void CalcVerifyTickedLei();

    // ---- handlers of this window's own controls (public so tests can drive them) ----
    void Command23_Click();
    void Option6_Click(int index);
    void Option7_Click(int index);
    void Option2_Click(int index);
    void Text3_GotFocus();
    void mnuToggle_Click(QAction* item);
    void mnuBoolGroup_Click(QAction* const* group, int index);
    void mnuBaseGroup_Click(QAction* const* group, int index);
    void mnuQs_Click(int index);
    void mnuWxhmst_Click();
    void meuHfmr_Click();
    void Command9_Click();
    void cmdGscsss_Click();
    void Command22_Click();
    void Command4_Click();
    void Command7_Click();
    void Command18_Click();
    void Command6_Click();
    void mnuLH_Click();
    void mnuGN_Click();
    // Marks every item of mnuSetup from the settings as they stand.
    void syncMenuMarks();

    // ---- handlers of the draw history (src/history) ----
    void cmdRead_Click();    // import of the whole history file
    void cmdRdLst_Click();   // import of the newer draws

    // ---- main-window variables ----
    bool bolXsLei = false;          // Option3 "显示所选类公式" pressed: the formula grid shows a category view
    int32_t lngQihaoSel = 0;        // issue of the history-grid row last clicked
    bool bolLuruSuo = false;        // entry lock of the typed draw
    int16_t intLsCount = 0;         // draws counted by the last AddHaoma
    int16_t intGsIdxSel = 0;        // idx of the formula last right-clicked in the formula grid
    QString strGsText, strGsTextCN, strGsJs;
    LishiSnapshot rsLishi;          // the draws as the history grid last loaded them

    // The common file dialog's state, carried from one use to the next (the dialog itself is
    // platform::ui().openFileDialog). The internet-transfer control Inet1 is platform/http.h.
    struct CommonDialogState {
        QString InitDir;
        QString Filter;
        QString FileName;
    } CommonDialog1;

    // ---- controls: typed draw entry ----
    std::array<QLabel*, 2> Label12{};          // Label12(1): "在下面输入 2007001 期历史号码:"
    QLineEdit* Text1 = nullptr;                // next issue
    std::array<QLineEdit*, 8> MaskEdBox1{};    // 1..6 regular numbers, 7 special number
    QLabel* Label2 = nullptr;                  // "+"
    QGroupBox* Frame4 = nullptr;               // 平位: "平码选择"
    std::array<QRadioButton*, 7> Option4{};    // 平位: 1..6 "平1".."平6"

    // ---- controls: history ----
    QPushButton* cmdRead = nullptr;     // 读取历史号文本全部(&E)
    QPushButton* cmdRdLst = nullptr;    // 读取历史号文本最新(&W)
    QPushButton* Command21 = nullptr;   // 历史号文件在线更新(&O)
    QPushButton* Command3 = nullptr;    // 删除最后历史号(&D)
    QPushButton* cmdLsdcTxt = nullptr;  // 历史号码导出文本文件(&X)
    QPushButton* cmdDcexl = nullptr;    // 导出列表到Excel
    QCheckBox* Check1 = nullptr;        // formula columns of the history grid
    QScrollBar* HScroll1 = nullptr;     // pages of the formula columns
    platform::FlexGrid* MSFlexGrid1 = nullptr;  // history grid

    // ---- controls: formula library ----
    QLineEdit* Text2 = nullptr;         // typed formula
    QPushButton* Command1 = nullptr;    // 添加所输公式(&A)
    QPushButton* Command10 = nullptr;   // 读取公式文本(N)
    QPushButton* cmdGsgx = nullptr;     // 公式在线更新（&W) (absent in 平位)
    QPushButton* Command20 = nullptr;   // 公式中文导出
    QPushButton* Command8 = nullptr;    // 选中所有公式
    QPushButton* Command5 = nullptr;    // 反选所有公式
    QTabBar* TabStrip1 = nullptr;       // 公式中文显示 / 公式英文显示
    platform::FlexGrid* MSFlexGrid2 = nullptr;  // formula grid

    // ---- controls: categories ----
    QGroupBox* Frame1 = nullptr;                // holds the category buttons
    std::array<QRadioButton*, 16> Option1{};    // categories 0..15
    QPushButton* Option3 = nullptr;             // "显示所选类公式", a graphical option button (toggle)
    QTabBar* TabStrip2 = nullptr;               // special-number edition: 公式种类单选 / 公式种类多选
    QPushButton* Command27 = nullptr;           // special-number edition: 清空多选

    // ---- controls: kill/keep switch and calculation panel ----
    QGroupBox* Frame2 = nullptr;                // "生杀"
    std::array<QRadioButton*, 2> Option2{};     // 杀 / 生
    QGroupBox* Frame3 = nullptr;                // the calculation panel
    QGroupBox* Frame5 = nullptr;                // "计算/验算选择"
    std::array<QRadioButton*, 2> Option5{};     // 计算下期结果 / 验证历史结果
    QLineEdit* Text3 = nullptr;                 // issue to verify
    QGroupBox* Frame6 = nullptr;                // "计算方法"
    std::array<QRadioButton*, 2> Option6{};     // 最优公式法 / 计算选中公式
    QGroupBox* Frame7 = nullptr;                // "公式分类"
    std::array<QRadioButton*, 2> Option7{};     // 计算所有类公式 / 计算所选类公式
    QPushButton* Command23 = nullptr;           // 计算公式(&C)

    // ---- controls: tools and openers ----
    QPushButton* Command12 = nullptr;   // 公式往期位置值结果列表
    QProgressBar* ProgressBar1 = nullptr;  // over the lower part of Command12, hidden
    QPushButton* Command22 = nullptr;   // 公式搜索(&F)
    QPushButton* cmdGscsss = nullptr;   // 公式条件搜索(&S)
    QPushButton* Command7 = nullptr;    // 公式过滤设置
    QPushButton* Command4 = nullptr;    // 公式参数对照表(&I)
    QPushButton* Command9 = nullptr;    // 软件设置(&T)
    QPushButton* Command18 = nullptr;   // 使用说明文档下载(&L)
    QPushButton* Command6 = nullptr;    // 演示说明录像下载(&M)

    // ---- settings pop-up menu mnuSetup ----
    QMenu* mnuSetup = nullptr;
    QAction* mnuYear = nullptr;
    std::array<QAction*, 2> mnuDq{};
    std::array<QAction*, 2> mnuYsXs{};
    QMenu* mnuQsJs = nullptr;
    QAction* mnuBuhan = nullptr;
    std::array<QAction*, 10> mnuQs{};
    QMenu* mnuSxCssetup = nullptr;
    std::array<QAction*, 2> mnuSxcs{};
    QMenu* mnuBssetup = nullptr;
    std::array<QAction*, 2> mnuBscs{};
    QMenu* mnuDassetup = nullptr;
    std::array<QAction*, 2> mnuDascs{};
    QMenu* mnuWxsetup = nullptr;
    std::array<QAction*, 2> mnuWxcs{};
    QAction* mnuWxhmst = nullptr;
    QMenu* mnuDssetup = nullptr;
    std::array<QAction*, 2> mnuDscs{};
    QMenu* mnuSxqzSetup = nullptr;
    std::array<QAction*, 2> mnuSxsetup{};
    QMenu* mnuBallqzSetup = nullptr;
    std::array<QAction*, 2> mnuBsqzSetup{};
    QMenu* mnuWxqzSetup = nullptr;
    std::array<QAction*, 2> mnuWhzQzSetup{};
    QMenu* mnuXwqzSetup = nullptr;
    std::array<QAction*, 2> mnuXwqz{};
    QMenu* meuZyqz = nullptr;
    std::array<QAction*, 2> meuZyjs{};
    QAction* mnuMA1 = nullptr;
    QAction* mnuZqlJq = nullptr;
    QAction* menuRenwDel = nullptr;     // nullptr in 平位, which has no RewDel setting
    QAction* meuHfmr = nullptr;
    QMenu* mnuFmSrisDl = nullptr;
    QAction* mnuLH = nullptr;
    QAction* mnuGN = nullptr;

    // ---- history pop-up menu mnuLsgl "历史管理" ----
    QMenu* mnuLsgl = nullptr;
    QAction* mnuDcls = nullptr;
    QAction* mnuDlzd = nullptr;
    QAction* mnuEszhzd = nullptr;

    // ---- formula-grid pop-up menu mnuMang "管理" ----
    QMenu* mnuMang = nullptr;
    QAction* mnuExl = nullptr;
    QAction* mnuCulate = nullptr;
    QAction* mnuDelGS = nullptr;
    QAction* mnuDelXzGS = nullptr;
    QAction* mnuDelLst = nullptr;
    QAction* mnuDelNXzGS = nullptr;

private:
    void buildControls();
    void buildMenus();
    void buildLayout();
    void wireOwn();
    // One per subsystem, each defined in its own folder.
    void wireHistory();
    void wireFormulas();
    void wireGrids();
    void wireCalc();
    void wireEditions();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool shownOnce_ = false;
};

// The one main window, while it exists (nullptr before and after).
frmMain* mainWindow();

}  // namespace app
