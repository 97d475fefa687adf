/*
 * Builds the window that lists past draws in a grid. It has one radio button per category, a
 * position picker in the 平特 and 平码 editions, and buttons that highlight or export the grid. Only
 * one window exists at a time: showList reuses the window held in slot() or makes a new one, and
 * the window deletes itself when closed. fill() loads the grid from storedList() and keeps the
 * range it reports. The radio buttons only record the chosen category and position in intLslbLei
 * and intMawei, which Command2_Click passes to highlight().
 */
#include "poslist/frmlslb.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/categories.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "platform/choice.h"
#include "platform/colours.h"
#include "platform/flexgrid.h"
#include "platform/ui.h"
#include "poslist/lslb_fill.h"
#include "poslist/position_list.h"

namespace poslist {

namespace {

// Layout figures are given in twips, and integer division truncates them to whole pixels.
constexpr int px(int twips) { return twips / platform::FlexGrid::kTwipsPerPixel; }

QPointer<frmLslb>& slot()
{
    // A QPointer clears itself when its window is deleted, which WA_DeleteOnClose does on close,
    // so the next showList builds a fresh window.
    static QPointer<frmLslb> s;
    return s;
}

// The category of each button, top to bottom, and its tool tip.
struct OptionRow {
    int index;
    const char* tip;
};
// Entries are in screen order, while index is the category, so the order on screen differs from
// the category numbers. Category 7 has an empty tip and gets no tool tip.
constexpr OptionRow kOptions[16] = {
    {0, "A"},  {1, "B"},  {11, "C"}, {2, "E"}, {3, "F"},  {4, "G"},  {10, "M"}, {5, "K"},
    {6, "L"},  {14, "N"}, {8, "P"},  {15, "Q"}, {9, "H"}, {13, "I"}, {12, "D"}, {7, ""},
};

}  // namespace

frmLslb::frmLslb(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmLslb"));
    setWindowTitle(QStringLiteral("历史开奖列表"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(app::songti(9));
    const app::Banben banben = app::m1().intBanben;
    const bool picker = banben == app::BanbenPingte || banben == app::BanbenPingma;
    // 9600 twips: room for the category buttons, the position picker and the three lines of
    // Command2 in the window's font; the grid takes the rest of the height for its rows.
    const int height = px(9600);
    setFixedSize(px(13050), height);

    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(0, 0, px(11895), height);

    // Beside the grid, which ends at 11895 twips.
    Frame1 = new QGroupBox(QStringLiteral("种类"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Command1 sits under the frame at the window's bottom edge, so the frame ends 4 pixels above
    // it.
    const int command1Top = height - px(855) - 5;
    Frame1->setGeometry(px(11895), 0, px(1155) - 1, command1Top - 4);

    // Command2 at the bottom of the frame, tall enough for its three lines; the category buttons
    // from under the frame's caption down to it, and in the 平特 and 平码 editions the frame 码位
    // between them.
    const QString command2 = picker ? QStringLiteral("查询改位该\n类对应号历\n史排序结果")
                                    : QStringLiteral("查询该类对\n应号码历史\n排序结果");
    Command2 = new QPushButton(command2, Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(picker ? QStringLiteral("查询改位该类对应号历史排序结果")
                                : QStringLiteral("查询该类对应号码历史排序结果"));
    const QFontMetrics fm(Command2->font());
    // The three-line text is measured inside an ample rectangle so that all three lines set the
    // height, and 10 pixels are added for the button's margin.
    const int command2Height = fm.boundingRect(QRect(0, 0, 1 << 16, 1 << 16), 0, command2).height() + 10;
    const int command2Top = Frame1->height() - 3 - command2Height;
    Command2->setGeometry(2, command2Top, Frame1->width() - 4, command2Height);
    connect(Command2, &QPushButton::clicked, this, &frmLslb::Command2_Click);

    const int top0 = std::max(Frame1->contentsRect().top(), fm.height() + 2);
    const int optionHeight = std::max(17, fm.boundingRect(QRect(0, 0, 1 << 16, 1 << 16), 0, QStringLiteral("码")).height());
    // In the picker editions the buttons stand one text height apart to leave room for 码位 below.
    // Otherwise the 16 buttons share the space down to Command2, e.g. 320 pixels give a step of
    // 20, held between one text height and 408 twips.
    const int step = picker ? optionHeight : std::clamp((command2Top - 2 - top0) / 16, optionHeight, px(408));
    for (int k = 0; k < 16; ++k) {
        const OptionRow& o = kOptions[k];
        const QString caption = app::categoryCaption(banben, o.index, app::CaptionPlace::PositionList);
        auto* b = new QRadioButton(caption, Frame1);
        b->setObjectName(QStringLiteral("Option1_%1").arg(o.index));
        if (*o.tip) b->setToolTip(QString::fromLatin1(o.tip));
        b->setGeometry(px(120), top0 + k * step, Frame1->width() - px(120) - 2, optionHeight);
        // The buttons are stored by category, so Option1[i] and the i passed to Option1_Click
        // below name the same category.
        Option1[size_t(o.index)] = b;
    }
    Option1[0]->setChecked(true);
    for (int i = 0; i < 16; ++i)
        platform::onChosen(Option1[size_t(i)], this, [this, i] { Option1_Click(i); });

    if (picker) {
        Frame2 = new QGroupBox(QStringLiteral("码位"), Frame1);
        Frame2->setObjectName(QStringLiteral("Frame2"));
        // 平特 offers positions 1 to 7, with 7 being the 特码位 shown in red; 平码 stops at 6. Option2[0]
        // is never filled.
        const int last = banben == app::BanbenPingte ? 7 : 6;
        const int frameTop = top0 + 16 * step + 1;
        Frame2->setGeometry(2, frameTop, Frame1->width() - 4, command2Top - frameTop - 2);
        const int top2 = std::max(Frame2->contentsRect().top(), fm.height() + 2);
        for (int i = 1; i <= last; ++i) {
            auto* b = new QRadioButton(i == 7 ? QStringLiteral("特码位") : QStringLiteral("平%1位").arg(i), Frame2);
            b->setObjectName(QStringLiteral("Option2_%1").arg(i));
            b->setGeometry(4, top2 + (i - 1) * optionHeight, Frame2->width() - 6, optionHeight);
            platform::setTextColour(b, i == 7 ? platform::kRedText : platform::positionMark(i));
            Option2[size_t(i)] = b;
        }
        // The starting position is the 特码位 in 平特 and the first position in 平码. It is set before
        // the fill() at the end of the constructor, which reads intMawei.
        intMawei = banben == app::BanbenPingte ? 7 : 1;
        Option2[size_t(intMawei)]->setChecked(true);
        for (int i = 1; i <= last; ++i) platform::onChosen(Option2[size_t(i)], this, [this, i] { Option2_Click(i); });
    }

    Command1 = new QPushButton(QStringLiteral("查询结果\n导出(&O)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(px(12000), command1Top, px(975), px(855));
    Command1->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(platform::vbColor(platform::kMagentaButton).name()));
    connect(Command1, &QPushButton::clicked, this, &frmLslb::Command1_Click);
    connect(MSFlexGrid1, &platform::FlexGrid::dblClick, this, &frmLslb::MSFlexGrid1_DblClick);

    fill();
}

frmLslb* frmLslb::current() { return slot().data(); }

frmLslb* frmLslb::showList()
{
    QPointer<frmLslb>& s = slot();
    if (s) {
        // An open window is refilled rather than rebuilt, so its chosen category and position stay
        // as they were.
        s->fill();
    } else {
        s = new frmLslb;
        // A new window is centred on the primary screen's available area; with no screen, it stays
        // where Qt places it.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = s->frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            s->move(r.topLeft());
        }
    }
    s->show();
    s->raise();
    s->activateWindow();
    return s;
}

void frmLslb::fill()
{
    const FillResult r = fillGrid(*MSFlexGrid1, storedList(), app::m1().intBanben, intMawei);
    // The range that fillGrid reports is kept in 16-bit fields.
    intLslbErrMin = int16_t(r.errMin);
    intLslbErrMax = int16_t(r.errMax);
}

void frmLslb::Option1_Click(int index) { intLslbLei = int16_t(index); }

void frmLslb::Option2_Click(int index) { intMawei = int16_t(index); }

void frmLslb::Command2_Click()
{
    // Uses the category and position most recently chosen with the radio buttons.
    highlight(*MSFlexGrid1, storedList(), intLslbLei, intMawei, HighlightTables::fromModule1());
}

void frmLslb::Command1_Click()
{
    platform::BusyCursor busy;
    if (exportGrid(*MSFlexGrid1, QStringLiteral("Print.xls"))) return;
    // The hourglass ends before the modal message so the user sees the normal pointer. On success,
    // the guard's end restores the pointer instead.
    busy.release();
    platform::ui().messageBox(kExportFailText, kExportFailTitle, platform::MsgButtons::OkOnly, platform::MsgIcon::None);
}

void frmLslb::MSFlexGrid1_DblClick()
{
    // The grid is hidden while it is written to Jieguo.xls and shown again afterwards. The outcome
    // of this export is not reported.
    MSFlexGrid1->hide();
    exportGrid(*MSFlexGrid1, QStringLiteral("Jieguo.xls"));
    MSFlexGrid1->show();
}

}  // namespace poslist
