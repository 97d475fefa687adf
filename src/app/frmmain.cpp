// The main window: its controls with their design-time captions and state, per edition, and
// their layout. Start-up is in frmmain_load.cpp, this window's own handlers in
// frmmain_handlers.cpp; every other subsystem wires its handlers from its own folder.
#include "app/frmmain.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/categories.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "platform/flexgrid.h"

namespace app {

namespace {
// The one main window, set by the constructor and cleared by the destructor. mainWindow() returns
// it, or nullptr when none exists.
frmMain* g_mainWindow = nullptr;

// Makes a push button on parent and gives it its object name, read as Latin-1. An empty tip leaves
// the tooltip unset.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// Works like button for radio buttons, but the name is already a QString, so names built with
// arg(), such as Option1_3, pass straight in.
QRadioButton* radio(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {})
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    if (!tip.isEmpty()) r->setToolTip(tip);
    return r;
}

// A group box titled by caption; Frame3 is made with an empty one.
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// Adds an action to menu under the given object name. When checkable is true, the item shows a
// check mark that toggles when chosen.
QAction* item(QMenu* menu, const QString& name, const QString& caption, bool checkable)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
}

// Adds a named submenu under menu; its items are then added to the returned menu.
QMenu* submenu(QMenu* menu, const char* name, const QString& caption)
{
    QMenu* m = menu->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

// Shares the height of the main splitter between the controls with the history grid (top) and
// the formula grid (bottom): three fifths to the top, but never less than the top needs, so that
// on a small screen the formula grid takes what the controls leave. Once the user drags the
// handle, the splitter keeps the user's share.
class SplitShare : public QObject {
public:
    // Parented to the splitter, so it is deleted with it. It watches the splitter's resizes and
    // records the user's first drag of the handle.
    explicit SplitShare(QSplitter* split) : QObject(split), split_(split)
    {
        split->installEventFilter(this);
        connect(split, &QSplitter::splitterMoved, this, [this] { userMoved_ = true; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only resizes of the splitter reshare, and only until the user has moved the handle. The
        // event is always passed on, so the splitter still handles the resize itself.
        if (watched == split_ && event->type() == QEvent::Resize && !userMoved_) share();
        return QObject::eventFilter(watched, event);
    }

private:
    void share()
    {
        // The handle's width is taken off first. With height 860 and handle 5, total is 855 and
        // three fifths is 513. If the top needs 600, it gets 600 and the bottom 255. If it needs
        // 900, the top is capped at 855 and the bottom gets 0.
        const int total = split_->height() - split_->handleWidth();
        // Nothing is shared before the splitter has a height, or when it does not hold exactly two
        // panes.
        if (total <= 0 || split_->count() != 2) return;
        const int topNeeds = split_->widget(0)->minimumSizeHint().height();
        const int top = std::min(std::max(total * 3 / 5, topNeeds), total);
        split_->setSizes({top, total - top});
    }

    QSplitter* split_;
    bool userMoved_ = false;
};

// Captions of the settings menu that lose their access key outside the special-number edition.
QString keyed(const QString& caption, const QString& key)
{
    // Only the special-number edition gives these captions an access key: 五行参数设置 with W becomes
    // 五行参数设置(&W). Other editions show the bare caption.
    return edition(m1().intBanben).banben == BanbenTema ? caption + QStringLiteral("(&") + key + QStringLiteral(")")
                                                        : caption;
}
}  // namespace

frmMain* mainWindow() { return g_mainWindow; }

// The steps run in a fixed order. The pointer is set first, so mainWindow() already returns this
// window during construction. Controls are made before the menus and the layout that place them,
// and the wire functions come last, once every control exists.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    g_mainWindow = this;
    setObjectName(QStringLiteral("frmMain"));
    const Edition& ed = edition(m1().intBanben);
    // The title adds the edition's tag to the fixed program name.
    setWindowTitle(QStringLiteral("六合彩公式分析 ") + ed.tag);

    buildControls();
    buildMenus();
    buildLayout();
    Form_Initialize();

    wireOwn();
    wireHistory();
    wireFormulas();
    wireGrids();
    wireCalc();
    wireEditions();
}

frmMain::~frmMain()
{
    // Cleared only if it still points at this window, so destroying another instance leaves the
    // live pointer in place.
    if (g_mainWindow == this) g_mainWindow = nullptr;
}

// The edition decides which controls exist: Frame4 and Option4 only in 平位, TabStrip2 and Command27
// only in the special-number edition. buildLayout checks the edition, or TabStrip2 itself, before
// placing them.
void frmMain::buildControls()
{
    const Banben banben = m1().intBanben;
    const bool tema = banben == BanbenTema;
    const bool pingwei = banben == BanbenPingwei;
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(w);

    // -- typed draw entry --
    Label12[1] = new QLabel(QStringLiteral("在下面输入"), w);
    Label12[1]->setObjectName(QStringLiteral("Label12_1"));
    // Text1 and Text3 start with the same issue-number text.
    Text1 = new QLineEdit(QStringLiteral("2007001"), w);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(songti(10.5));
    Text1->setFixedWidth(72);
    const QString tipEntry = QStringLiteral("在此补充输入最新历史号码");
    // MaskEdBox1 is used 1-based, boxes 1..7, with the seventh laid out after the + label. Each
    // mask 00 takes two digits and shows _ for a blank.
    for (int i = 1; i <= 7; ++i) {
        auto* box = new QLineEdit(w);
        box->setObjectName(QStringLiteral("MaskEdBox1_%1").arg(i));
        box->setInputMask(QStringLiteral("00;_"));
        box->setFont(songti(21.75));
        box->setToolTip(tipEntry);
        box->setFixedSize(44, 40);
        box->setAlignment(Qt::AlignCenter);
        MaskEdBox1[i] = box;
    }
    Label2 = new QLabel(QStringLiteral("+"), w);
    Label2->setObjectName(QStringLiteral("Label2"));
    // The + between box 6 and box 7 uses a bold 18-point face.
    QFont plus = songti(18);
    plus.setBold(true);
    Label2->setFont(plus);
    // The position picker exists in 平位 only: 平1..平6 are stored at Option4[1..6], with position 1
    // checked.
    if (pingwei) {
        Frame4 = frame(w, "Frame4", QStringLiteral("平码选择"));
        for (int p = 1; p <= 6; ++p)
            Option4[p] = radio(Frame4, QStringLiteral("Option4_%1").arg(p), QStringLiteral("平%1").arg(p));
        Option4[1]->setChecked(true);
    }

    // -- history --
    cmdRead = button(w, "cmdRead", QStringLiteral("读取历史号文本全部(&E)"),
                     QStringLiteral("从历史号码文本文件中读取历史号全部数据"));
    cmdRdLst = button(w, "cmdRdLst", QStringLiteral("读取历史号文本最新(&W)"),
                      QStringLiteral("从历史号码文本文件中读取历史号中最后一期之后的新的历史号码"));
    Command21 = button(w, "Command21", QStringLiteral("历史号文件在线更新(&O)"), QStringLiteral("从官方服务器更新历史号码"));
    Command3 = button(w, "Command3", tema ? QStringLiteral("删除最后历史号(&D)") : QStringLiteral("删除最后历史(&D)"));
    cmdLsdcTxt = button(w, "cmdLsdcTxt", QStringLiteral("历史号码导出文本文件(&X)"));
    cmdDcexl = button(w, "cmdDcexl", QStringLiteral("导出列表到Excel"));
    Check1 = new QCheckBox(
        QStringLiteral("历史列表显示公式各期验算结果(选中后运行验算时间可能比较长，请耐性等待...)"), w);
    Check1->setObjectName(QStringLiteral("Check1"));
    HScroll1 = new QScrollBar(Qt::Horizontal, w);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // The scroll bar starts with the one-value range 1..1, so it cannot move until its range is
    // widened. One step is 500.
    HScroll1->setRange(1, 1);
    HScroll1->setSingleStep(500);
    HScroll1->setValue(1);
    MSFlexGrid1 = new platform::FlexGrid(w);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));

    // -- formula library --
    Text2 = new QLineEdit(w);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setFont(songti(14.25));
    Command1 = button(w, "Command1", QStringLiteral("添加所输公式(&A)"));
    Command10 = button(w, "Command10", QStringLiteral("读取公式文本(N)"));
    cmdGsgx = button(w, "cmdGsgx", QStringLiteral("公式在线更新（&W)"));
    cmdGsgx->setVisible(!pingwei);  // the 平位 edition has no online formula update
    Command20 = button(w, "Command20", QStringLiteral("公式中文导出"));
    const QString tipTick = QStringLiteral("执行公式列表中序号为蓝色的公式");
    Command8 = button(w, "Command8", QStringLiteral("选中所有公式"), tipTick);
    Command5 = button(w, "Command5", QStringLiteral("反选所有公式"), tipTick);
    TabStrip1 = new QTabBar(w);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("公式中文显示"));
    TabStrip1->addTab(QStringLiteral("公式英文显示"));
    TabStrip1->setCurrentIndex(0);
    TabStrip1->setExpanding(false);
    MSFlexGrid2 = new platform::FlexGrid(w);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setToolTip(QStringLiteral("双击参数列可以以该参数次序排序，单击鼠标右键可以打开此表功能扩展菜单"));

    // -- categories --
    Frame1 = frame(w, "Frame1", QStringLiteral("公式种类"));
    // Sixteen category radios, named Option1_0..Option1_15, take their captions from
    // categoryCaption at its default place, the category buttons. Category 0 starts checked.
    for (int k = 0; k < 16; ++k)
        Option1[k] = radio(Frame1, QStringLiteral("Option1_%1").arg(k), categoryCaption(banben, k));
    Option1[0]->setChecked(true);
    Option3 = button(Frame1, "Option3", QStringLiteral("显示所选类公式"));
    // Option3 is a push button made checkable, so it toggles between pressed and released; it
    // starts released.
    Option3->setCheckable(true);
    Option3->setChecked(false);
    if (tema) {
        TabStrip2 = new QTabBar(Frame1);
        TabStrip2->setObjectName(QStringLiteral("TabStrip2"));
        TabStrip2->addTab(QStringLiteral("公式种类单选"));
        // Each tab carries a data string beside its caption.
        TabStrip2->setTabData(0, QStringLiteral("DaX"));
        TabStrip2->addTab(QStringLiteral("公式种类多选"));
        TabStrip2->setTabData(1, QStringLiteral("DuX"));
        TabStrip2->setCurrentIndex(0);
        Command27 = button(Frame1, "Command27", QStringLiteral("清空多选"));
    }

    // -- kill/keep switch and calculation panel --
    Frame2 = frame(w, "Frame2", QStringLiteral("生杀"));
    // Kill (杀) starts checked, keep (生) does not.
    Option2[0] = radio(Frame2, QStringLiteral("Option2_0"), QStringLiteral("杀"));
    Option2[1] = radio(Frame2, QStringLiteral("Option2_1"), QStringLiteral("生"));
    Option2[0]->setChecked(true);
    Frame3 = frame(w, "Frame3", QString());
    // Frame5, Frame6 and Frame7 sit inside the captionless Frame3 together with Command23. The
    // defaults are next-draw calculation, the best-formula method and the chosen categories only.
    Frame5 = frame(Frame3, "Frame5", QStringLiteral("计算/验算选择"));
    Option5[0] = radio(Frame5, QStringLiteral("Option5_0"), QStringLiteral("计算下期结果"), QStringLiteral("现存历史号码的下一期"));
    Option5[1] = radio(Frame5, QStringLiteral("Option5_1"), QStringLiteral("验证历史结果"), QStringLiteral("验算指定期下期结果"));
    Option5[0]->setChecked(true);
    Text3 = new QLineEdit(QStringLiteral("2007001"), Frame5);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setFont(songti(12));
    Text3->setFixedWidth(88);
    Frame6 = frame(Frame3, "Frame6", QStringLiteral("计算方法"));
    Option6[0] = radio(Frame6, QStringLiteral("Option6_0"), QStringLiteral("最优公式法"));
    Option6[1] = radio(Frame6, QStringLiteral("Option6_1"), QStringLiteral("计算选中公式"));
    Option6[0]->setChecked(true);
    Frame7 = frame(Frame3, "Frame7", QStringLiteral("公式分类"));
    Option7[0] = radio(Frame7, QStringLiteral("Option7_0"), QStringLiteral("计算所有类公式"));
    Option7[1] = radio(Frame7, QStringLiteral("Option7_1"), QStringLiteral("计算所选类公式"));
    Option7[1]->setChecked(true);
    Command23 = button(Frame3, "Command23", QStringLiteral("计算公式(&C)"));

    // -- tools and openers --
    Command12 = button(w, "Command12", QStringLiteral("公式往期位置值结果列表"));
    ProgressBar1 = new QProgressBar(w);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(8);
    // The progress bar starts hidden and shows no text; the layout places it under Command12.
    ProgressBar1->setVisible(false);
    Command22 = button(w, "Command22", QStringLiteral("公式搜索(&F)"));
    cmdGscsss = button(w, "cmdGscsss", QStringLiteral("公式条件搜索(&S)"));
    Command7 = button(w, "Command7", QStringLiteral("公式过滤设置"));
    // 平位 captions this button as a description instead of a table.
    Command4 = button(w, "Command4", pingwei ? QStringLiteral("公式参数对照说明(&I)") : QStringLiteral("公式参数对照表(&I)"));
    Command9 = button(w, "Command9", QStringLiteral("软件设置(&T)"));
    Command18 = button(w, "Command18", QStringLiteral("使用说明文档下载(&L)"));
    Command6 = button(w, "Command6", QStringLiteral("演示说明录像下载(&M)"));

    // The typed-entry boxes come first in the tab order, box 1 takes the focus at start.
    for (int i = 1; i < 7; ++i) setTabOrder(MaskEdBox1[i], MaskEdBox1[i + 1]);
}

// Builds three pop-up menus, none placed in the menu bar: settings, the history grid's and the
// formula grid's. Paired items such as mnuDq[0] and mnuDq[1] are each checkable, but nothing here
// makes them exclusive or checks either one.
void frmMain::buildMenus()
{
    const Banben banben = m1().intBanben;
    // mnuSetup "设置": a pop-up menu only, never in the menu bar.
    mnuSetup = new QMenu(QStringLiteral("设置"), this);
    mnuSetup->setObjectName(QStringLiteral("mnuSetup"));
    QMenu* m = mnuSetup;
    mnuYear = item(m, QStringLiteral("mnuYear"), QStringLiteral("公式内期号参数计算年份(&Y)"), true);
    m->addSeparator();
    mnuDq[0] = item(m, QStringLiteral("mnuDq_0"), QStringLiteral("公式参数\"本期号\"为当前计算期期号"), true);
    mnuDq[1] = item(m, QStringLiteral("mnuDq_1"), QStringLiteral("公式参数\"本期号\"为当前开奖期期号"), true);
    m->addSeparator();
    mnuYsXs[0] = item(m, QStringLiteral("mnuYsXs_0"), QStringLiteral("历史列表公式验算结果显示在下期"), true);
    mnuYsXs[1] = item(m, QStringLiteral("mnuYsXs_1"), QStringLiteral("历史列表公式验算结果显示在当期"), true);
    m->addSeparator();
    mnuQsJs = submenu(m, "mnuQsJs", QStringLiteral("检索期数设置(&Q)"));
    mnuBuhan = item(mnuQsJs, QStringLiteral("mnuBuhan"), QStringLiteral("检索期数前溯不含当前期"), true);
    // The ten look-back choices, all draws first and then 100 to 3000 draws, are held as UTF-8
    // bytes and read with fromUtf8 into mnuQs[0..9].
    static const char* const qs[10] = {"前所有期", "前100期", "前200期", "前300期", "前500期",
                                       "前600期", "前800期", "前1000期", "前1500期", "前3000期"};
    for (int i = 0; i < 10; ++i)
        mnuQs[i] = item(mnuQsJs, QStringLiteral("mnuQs_%1").arg(i), QString::fromUtf8(qs[i]), true);
    mnuQsJs->addSeparator();
    mnuSxCssetup = submenu(m, "mnuSxCssetup", QStringLiteral("生肖参数设置(&S)"));
    mnuSxcs[0] = item(mnuSxCssetup, QStringLiteral("mnuSxcs_0"), QStringLiteral("生肖参数0~11"), true);
    mnuSxcs[1] = item(mnuSxCssetup, QStringLiteral("mnuSxcs_1"), QStringLiteral("生肖参数1~12"), true);
    // The 平码 edition does not show the zodiac base: SxIni keeps its stored value there.
    mnuSxCssetup->menuAction()->setVisible(banben != BanbenPingma);
    mnuBssetup = submenu(m, "mnuBssetup", QStringLiteral("波色参数设置(&B)"));
    mnuBscs[0] = item(mnuBssetup, QStringLiteral("mnuBscs_0"), QStringLiteral("波色参数0~2"), true);
    mnuBscs[1] = item(mnuBssetup, QStringLiteral("mnuBscs_1"), QStringLiteral("波色参数1~3"), true);
    mnuDassetup = submenu(m, "mnuDassetup", QStringLiteral("单双参数设置[包括码单双与和单双](&D)"));
    mnuDascs[0] = item(mnuDassetup, QStringLiteral("mnuDascs_0"), QStringLiteral("单1双0"), true);
    mnuDascs[1] = item(mnuDassetup, QStringLiteral("mnuDascs_1"), QStringLiteral("单0双1"), true);
    mnuWxsetup = submenu(m, "mnuWxsetup", keyed(QStringLiteral("五行参数设置"), QStringLiteral("W")));
    mnuWxcs[0] = item(mnuWxsetup, QStringLiteral("mnuWxcs_0"), QStringLiteral("五行参数0~4"), true);
    mnuWxcs[1] = item(mnuWxsetup, QStringLiteral("mnuWxcs_1"), QStringLiteral("五行参数1~5"), true);
    mnuWxhmst = item(m, QStringLiteral("mnuWxhmst"), keyed(QStringLiteral("五行号码设置"), QStringLiteral("M")), false);
    mnuDssetup = submenu(m, "mnuDssetup", keyed(QStringLiteral("段数参数设置"), QStringLiteral("A")));
    mnuDscs[0] = item(mnuDssetup, QStringLiteral("mnuDscs_0"), QStringLiteral("段数参数0~6"), true);
    mnuDscs[1] = item(mnuDssetup, QStringLiteral("mnuDscs_1"), QStringLiteral("段数参数1~7"), true);
    m->addSeparator();
    mnuSxqzSetup = submenu(m, "mnuSxqzSetup", keyed(QStringLiteral("生肖取值设置"), QStringLiteral("Z")));
    mnuSxsetup[0] = item(mnuSxqzSetup, QStringLiteral("mnuSxsetup_0"), QStringLiteral("生肖数字按顺序取值"), true);
    mnuSxsetup[1] = item(mnuSxqzSetup, QStringLiteral("mnuSxsetup_1"), QStringLiteral("生肖数字按年龄取值"), true);
    m->addSeparator();
    mnuBallqzSetup = submenu(m, "mnuBallqzSetup", keyed(QStringLiteral("波色取值设置"), QStringLiteral("H")));
    mnuBsqzSetup[0] = item(mnuBallqzSetup, QStringLiteral("mnuBsqzSetup_0"), QStringLiteral("波色结果按照012红蓝绿对应取值"), true);
    mnuBsqzSetup[1] = item(mnuBallqzSetup, QStringLiteral("mnuBsqzSetup_1"), QStringLiteral("波色结果按照1~49号码对应取值"), true);
    m->addSeparator();
    mnuWxqzSetup = submenu(m, "mnuWxqzSetup", keyed(QStringLiteral("五行取值设置"), QStringLiteral("I")));
    mnuWhzQzSetup[0] = item(mnuWxqzSetup, QStringLiteral("mnuWhzQzSetup_0"), QStringLiteral("五行结果按照参数除5余数取值"), true);
    mnuWhzQzSetup[1] = item(mnuWxqzSetup, QStringLiteral("mnuWhzQzSetup_1"), QStringLiteral("五行结果按照1~49号码对应取值"), true);
    m->addSeparator();
    mnuXwqzSetup = submenu(m, "mnuXwqzSetup", keyed(QStringLiteral("肖位取值设置"), QStringLiteral("E")));
    mnuXwqz[0] = item(mnuXwqzSetup, QStringLiteral("mnuXwqz_0"), QStringLiteral("公式肖位参数按照生肖取值"), true);
    mnuXwqz[1] = item(mnuXwqzSetup, QStringLiteral("mnuXwqz_1"), QStringLiteral("公式肖位参数按照位置取值"), true);
    m->addSeparator();
    meuZyqz = submenu(m, "meuZyqz", QStringLiteral("最优公式法检索设置(&C)"));
    meuZyjs[0] = item(meuZyqz, QStringLiteral("meuZyjs_0"), QStringLiteral("最优公式检索按照当前期数检索"), true);
    meuZyjs[1] = item(meuZyqz, QStringLiteral("meuZyjs_1"), QStringLiteral("最优公式检索按照当时期数检索"), true);
    m->addSeparator();
    mnuMA1 = item(m, QStringLiteral("mnuMA1"), QStringLiteral("特码取结果余数加1(&O)"), true);
    m->addSeparator();
    mnuZqlJq = item(m, QStringLiteral("mnuZqlJq"), QStringLiteral("正确率使用期数加权算法(&T)"), true);
    if (banben != BanbenPingwei) {
        // The 平位 edition has no RewDel setting: neither the item nor its separator.
        m->addSeparator();
        menuRenwDel = item(m, QStringLiteral("menuRenwDel"), QStringLiteral("在线更新公式删除原有公式(&N)"), true);
    }
    // meuHfmr and the site submenu follow directly, with no separator before them in any edition.
    meuHfmr = item(m, QStringLiteral("meuHfmr"), QStringLiteral("恢复默认设置(&R)"), false);
    mnuFmSrisDl = submenu(m, "mnuFmSrisDl", QStringLiteral("软件网站(&V)"));
    mnuLH = item(mnuFmSrisDl, QStringLiteral("mnuLH"), QStringLiteral("软件主页(&H)"), false);
    mnuGN = item(mnuFmSrisDl, QStringLiteral("mnuGN"), QStringLiteral("功能介绍(&G)"), false);

    // mnuLsgl "历史管理": the history grid's pop-up menu.
    mnuLsgl = new QMenu(QStringLiteral("历史管理"), this);
    mnuLsgl->setObjectName(QStringLiteral("mnuLsgl"));
    // The two grid menus hold plain commands only; none is checkable.
    mnuDcls = item(mnuLsgl, QStringLiteral("mnuDcls"), QStringLiteral("导出历史号码(&O)"), false);
    mnuDlzd = item(mnuLsgl, QStringLiteral("mnuDlzd"), QStringLiteral("删除到选定期(&D)"), false);
    mnuEszhzd = item(mnuLsgl, QStringLiteral("mnuEszhzd"), QStringLiteral("删除最后指定数量期历史(&E)"), false);

    // mnuMang "管理": the formula grid's pop-up menu.
    mnuMang = new QMenu(QStringLiteral("管理"), this);
    mnuMang->setObjectName(QStringLiteral("mnuMang"));
    mnuExl = item(mnuMang, QStringLiteral("mnuExl"), QStringLiteral("导出到EXCEL表格(&L)"), false);
    mnuCulate = item(mnuMang, QStringLiteral("mnuCulate"), QStringLiteral("查询该公式历史计算式(&U)"), false);
    mnuDelGS = item(mnuMang, QStringLiteral("mnuDelGS"), QStringLiteral("删除该公式(&D)"), false);
    mnuDelXzGS = item(mnuMang, QStringLiteral("mnuDelXzGS"), QStringLiteral("删除选中所有公式(&C)"), false);
    mnuDelLst = item(mnuMang, QStringLiteral("mnuDelLst"), QStringLiteral("删除最后公式(&E)"), false);
    mnuDelNXzGS = item(mnuMang, QStringLiteral("mnuDelNXzGS"), QStringLiteral("删除未选中公式(&X)"), false);
}

// Two left columns sit side by side in a horizontal splitter with the history grid. That splitter
// goes above the formula grid in the vertical main splitter.
void frmMain::buildLayout()
{
    const bool pingwei = m1().intBanben == BanbenPingwei;
    QWidget* w = centralWidget();

    // Left, first column: typed entry, history, formula input, categories.
    auto* colA = new QVBoxLayout;
    colA->setSpacing(6);
    // Only 平位 shows the position picker, at the top of the first column.
    if (pingwei) {
        auto* pick = new QHBoxLayout(Frame4);
        pick->setContentsMargins(6, 2, 6, 2);
        for (int p = 1; p <= 6; ++p) pick->addWidget(Option4[p]);
        colA->addWidget(Frame4);
    }
    auto* entryCaption = new QHBoxLayout;
    entryCaption->addWidget(Label12[1]);
    entryCaption->addWidget(Text1);
    // In 平位 the label after the issue box reads only 期.
    entryCaption->addWidget(new QLabel(pingwei ? QStringLiteral("期") : QStringLiteral("期历史号码:"), w));
    entryCaption->addStretch();
    colA->addLayout(entryCaption);
    auto* entry = new QHBoxLayout;
    entry->setSpacing(3);
    for (int i = 1; i <= 6; ++i) entry->addWidget(MaskEdBox1[i]);
    entry->addWidget(Label2);
    entry->addWidget(MaskEdBox1[7]);
    entry->addStretch();
    colA->addLayout(entry);

    auto* history = new QGridLayout;
    history->setSpacing(4);
    history->addWidget(cmdRead, 0, 0);
    history->addWidget(cmdRdLst, 0, 1);
    history->addWidget(Command21, 1, 0);
    history->addWidget(Command3, 1, 1);
    history->addWidget(cmdLsdcTxt, 2, 0);
    history->addWidget(cmdDcexl, 2, 1);
    colA->addLayout(history);

    auto* typed = new QHBoxLayout;
    typed->addWidget(Text2, 1);
    typed->addWidget(Command1);
    colA->addLayout(typed);
    auto* formulas = new QHBoxLayout;
    formulas->addWidget(Command10);
    formulas->addWidget(cmdGsgx);
    formulas->addWidget(Command20);
    colA->addLayout(formulas);

    auto* cats = new QVBoxLayout(Frame1);
    cats->setContentsMargins(6, 4, 6, 6);
    cats->setSpacing(2);
    // TabStrip2 exists only in the special-number edition; elsewhere the frame starts with the
    // category grid.
    if (TabStrip2) {
        auto* multi = new QHBoxLayout;
        multi->addWidget(TabStrip2);
        multi->addStretch();
        multi->addWidget(Command27);
        cats->addLayout(multi);
    }
    auto* catGrid = new QGridLayout;
    catGrid->setHorizontalSpacing(8);
    catGrid->setVerticalSpacing(1);
    // Four categories per row: category k goes to row k / 4, column k % 4, so 6 lands at row 1,
    // column 2 and 15 at row 3, column 3.
    for (int k = 0; k < 16; ++k) catGrid->addWidget(Option1[k], k / 4, k % 4);
    cats->addLayout(catGrid);
    cats->addWidget(Option3);
    colA->addWidget(Frame1);
    colA->addStretch();

    // Left, second column: kill/keep switch, calculation panel, tools.
    auto* colB = new QVBoxLayout;
    colB->setSpacing(6);
    auto* kk = new QHBoxLayout(Frame2);
    kk->setContentsMargins(8, 2, 8, 2);
    kk->addWidget(Option2[0]);
    kk->addWidget(Option2[1]);
    kk->addStretch();
    colB->addWidget(Frame2);

    auto* f5 = new QGridLayout(Frame5);
    f5->setContentsMargins(6, 2, 6, 4);
    f5->addWidget(Option5[0], 0, 0);
    f5->addWidget(Option5[1], 1, 0);
    f5->addWidget(Text3, 1, 1);
    auto* f6 = new QVBoxLayout(Frame6);
    f6->setContentsMargins(6, 2, 6, 4);
    f6->addWidget(Option6[0]);
    f6->addWidget(Option6[1]);
    auto* f7 = new QVBoxLayout(Frame7);
    f7->setContentsMargins(6, 2, 6, 4);
    f7->addWidget(Option7[0]);
    f7->addWidget(Option7[1]);
    auto* panel = new QGridLayout(Frame3);
    panel->setContentsMargins(6, 4, 6, 6);
    // Frame5 spans both columns of row 0 and Command23 both columns of row 2. Frame6 and Frame7
    // share row 1.
    panel->addWidget(Frame5, 0, 0, 1, 2);
    panel->addWidget(Frame6, 1, 0);
    panel->addWidget(Frame7, 1, 1);
    panel->addWidget(Command23, 2, 0, 1, 2);
    colB->addWidget(Frame3);

    auto* tools = new QGridLayout;
    tools->setSpacing(4);
    tools->addWidget(Command8, 0, 0);
    tools->addWidget(Command5, 0, 1);
    auto* posList = new QVBoxLayout;
    posList->setSpacing(0);
    posList->addWidget(Command12);
    posList->addWidget(ProgressBar1);
    // Command12 and its progress bar share one cell spanning both columns, with no space between
    // them.
    tools->addLayout(posList, 1, 0, 1, 2);
    tools->addWidget(Command22, 2, 0);
    tools->addWidget(cmdGscsss, 2, 1);
    tools->addWidget(Command7, 3, 0);
    tools->addWidget(Command4, 3, 1);
    tools->addWidget(Command9, 4, 0);
    tools->addWidget(Command18, 4, 1);
    tools->addWidget(Command6, 5, 0);
    colB->addLayout(tools);
    colB->addStretch();

    auto* left = new QWidget(w);
    left->setObjectName(QStringLiteral("leftPanel"));
    auto* leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(8);
    leftLayout->addLayout(colA);
    leftLayout->addLayout(colB);

    // Right: the history grid under its formula-column switch and page scroll bar.
    auto* right = new QWidget(w);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);
    auto* over = new QHBoxLayout;
    over->addWidget(Check1, 1);
    // The fixed width keeps the scroll bar beside the check box, which takes the rest of the row.
    HScroll1->setFixedWidth(265);
    over->addWidget(HScroll1);
    rightLayout->addLayout(over);
    rightLayout->addWidget(MSFlexGrid1, 1);

    auto* top = new QSplitter(Qt::Horizontal, w);
    top->setObjectName(QStringLiteral("topSplitter"));
    top->addWidget(left);
    top->addWidget(right);
    // Extra width goes to the history side while the left panel keeps its size.
    top->setStretchFactor(0, 0);
    top->setStretchFactor(1, 1);
    top->setChildrenCollapsible(false);

    // Bottom: the formula grid under its display tabs.
    auto* bottom = new QWidget(w);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    bottomLayout->addWidget(TabStrip1);
    bottomLayout->addWidget(MSFlexGrid2, 1);

    auto* split = new QSplitter(Qt::Vertical, w);
    split->setObjectName(QStringLiteral("mainSplitter"));
    split->addWidget(top);
    split->addWidget(bottom);
    // The stretch factors share extra height 3 to 2, and neither pane can be collapsed to nothing.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);
    // SplitShare sets the height share on each resize until the user drags the handle; the
    // splitter owns it.
    new SplitShare(split);

    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(split);
    // Starting size of the window.
    resize(1280, 860);
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first box of the typed draw is the first control in the tab order: it has the focus
    // when the window first shows.
    if (!shownOnce_) {
        shownOnce_ = true;
        // The focus arrives with TabFocusReason, as if the box had been reached with Tab.
        MaskEdBox1[1]->setFocus(Qt::TabFocusReason);
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The issue box gets the focus from the user's mouse or keyboard (or from code), not from the
    // window becoming active again or a pop-up closing.
    if (watched == Text3 && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Text3_GotFocus runs for focus from the mouse, Tab, shortcuts or code. It does not run
        // when the window is reactivated or a pop-up closes, when the box merely regains the focus
        // it had.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Text3_GotFocus();
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace app
