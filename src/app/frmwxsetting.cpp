/*
 * Shows and edits the number-to-element table of the Wxset database as 49 choice boxes, one per
 * number, where each box's item index is the value the loaded table holds for that number. The
 * constructor builds the boxes, year fields and buttons, connects the buttons and runs Form_Load.
 * Form_Load fills the boxes from loadWxTable and sets baseYear_ and shownYear_ from the stored
 * year. Command2_Click replaces the boxes with rotateWx of the difference in Text3 and moves
 * shownYear_ on. Command1_Click writes the boxes through saveWxTable with shownYear_ (or a year
 * typed into Text2) and makes that year the new base.
 */
#include "app/frmwxsetting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/databases.h"
#include "app/forms.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "app/wxsetting.h"
#include "platform/ui.h"

namespace app {

namespace {
// The item order of every box. A box's index 0..4 is the position in this list, so loading and
// saving pass indices and never these texts.
const char* const kElements[5] = {"金", "木", "水", "火", "土"};
}

frmWxSetting::frmWxSetting(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWxSetting"));
    setWindowTitle(QStringLiteral("五行设定"));
    setFont(songti(10.5));

    // 49 choice boxes in five columns of ten numbers (the fifth holds 41 to 49).
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(14);
    boxes->setVerticalSpacing(4);
    for (int n = 1; n <= 49; ++n) {
        // Ten numbers per column: n=1 gives column 0, row 0; n=10 gives column 0, row 9; n=41
        // gives column 4, row 0. Each column uses two grid columns, the label at col*2 and its box
        // at col*2+1.
        const int col = (n - 1) / 10;
        const int row = (n - 1) % 10;
        // The label is the number padded to two digits, so 7 shows as "07".
        auto* label = new QLabel(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), this);
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("Combo1_%1").arg(n));
        box->setEditable(false);
        for (const char* e : kElements) box->addItem(QString::fromUtf8(e));
        // No element is chosen until Form_Load sets one. A number the load leaves at -1 stays
        // blank and is saved as -1.
        box->setCurrentIndex(-1);
        // Only slots 1..49 are filled and Combo1[0] stays null, so every loop over the boxes
        // starts at n = 1.
        Combo1[static_cast<size_t>(n)] = box;
        boxes->addWidget(label, row, col * 2);
        boxes->addWidget(box, row, col * 2 + 1);
    }

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QLineEdit(QStringLiteral("2015"), this);
    Text3->setObjectName(QStringLiteral("Text3"));
    // Text3 only shows the difference. The user cannot type into it, and Command2_Click reads it.
    Text3->setEnabled(false);
    for (QLineEdit* t : {Text1, Text2, Text3}) t->setFixedWidth(70);
    auto* years = new QHBoxLayout;
    years->addWidget(new QLabel(QStringLiteral("五行设置年份"), this));
    years->addWidget(Text1);
    years->addSpacing(12);
    years->addWidget(new QLabel(QStringLiteral("当前年份"), this));
    years->addWidget(Text2);
    years->addSpacing(12);
    years->addWidget(new QLabel(QStringLiteral("年份差额"), this));
    years->addWidget(Text3);
    years->addStretch();

    Command2 = new QPushButton(QStringLiteral("更新当前五行轮序(&N)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("五行每年并不完全按规律移位，更新轮序后个别号码的五行可能需要手动修改"));
    Command1 = new QPushButton(QStringLiteral("确定并保存当前五行设置(&K)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // With autoDefault off, neither button becomes the dialog's default when it takes focus.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);

    Label3 = new QLabel(
        QStringLiteral("因为五行每年更新并不完全根据规律移位，故个别号码的五行可能在“更新当前五行轮序”后需要修改，"
                       "修改后再点“确定并保存当前五行设置”按钮。"),
        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(Label3);
    layout->addLayout(years);
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &frmWxSetting::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmWxSetting::Command1_Click);
    // Loading in the constructor means a newly built dialog already shows the stored table.
    Form_Load();
}

frmWxSetting* frmWxSetting::instance()
{
    // A QPointer becomes null once the dialog it points to is deleted, so the slot never keeps a
    // dangling pointer to a closed form.
    static QPointer<frmWxSetting> slot;
    return formInstance(slot);
}

void frmWxSetting::Form_Load()
{
    const WxTable t = loadWxTable(dbWxset());
    for (int n = 1; n <= 49; ++n) Combo1[static_cast<size_t>(n)]->setCurrentIndex(t.wx[static_cast<size_t>(n)]);
    // A table without a stored year counts as base year 0, and Text1 is then left empty.
    baseYear_ = t.year.value_or(0);
    shownYear_ = baseYear_;
    Text1->setText(t.year ? QString::number(*t.year) : QString());
    // The calendar year of the current issue (the one after the newest draw) becomes the year in
    // hand until the next routine that works on a draw sets it again.
    const int32_t issue = m1().lngQihao;
    // Integer division of the yyyynnn issue, e.g. 2024016 / 1000 = 2024.
    m1().lngSxYear = issue / 1000;
    // Kept so that Command1_Click can tell a year typed by the user from the one written here.
    loadedText2_ = QString::number(m1().lngSxYear);
    Text2->setText(loadedText2_);
    Text3->setText(QString::number(wxYearDifference(issue, shownYear_)));
}

void frmWxSetting::Command2_Click()
{
    bool ok = false;
    const int d = Text3->text().trimmed().toInt(&ok);
    // If Text3 does not hold a whole number, the boxes and years stay as they are.
    if (!ok) return;
    const WxBoxes boxes = rotateWx(d);
    for (int n = 1; n <= 49; ++n) Combo1[static_cast<size_t>(n)]->setCurrentIndex(boxes[static_cast<size_t>(n)]);
    // The boxes now show the table of the base year moved on by d years.
    shownYear_ = baseYear_ + d;
}

void frmWxSetting::Command1_Click()
{
    // The year stored is the one the boxes describe, unless the user typed another into 当前年份.
    int year = shownYear_;
    // If the field still holds the loaded text, shownYear_ is saved, so a rotated table is stored
    // under the year it was rotated to.
    if (Text2->text().trimmed() != loadedText2_) {
        bool ok = false;
        year = Text2->text().trimmed().toInt(&ok);
        // Text that is not a number, or a year outside 1..9999, stops the save with a message; the
        // boxes and the years stay as they were.
        if (!ok || year < 1 || year > 9999) {
            platform::ui().messageBox(QStringLiteral("当前年份“%1”不是有效的年份，五行设置没有保存。").arg(Text2->text()),
                                      QStringLiteral("五行设定"), platform::MsgButtons::OkOnly,
                                      platform::MsgIcon::Exclamation);
            return;
        }
    }
    WxBoxes boxes;
    // Slot 0 keeps -1. Boxes left blank also give -1 through currentIndex.
    boxes.fill(-1);
    for (int n = 1; n <= 49; ++n) boxes[static_cast<size_t>(n)] = Combo1[static_cast<size_t>(n)]->currentIndex();
    // saveWxTable returns an error text when it fails. The years are then left untouched, so a
    // retry saves the same table under the same year.
    if (const auto error = saveWxTable(dbWxset(), boxes, year)) {
        platform::ui().messageBox(QStringLiteral("五行设置没有保存：%1").arg(*error), QStringLiteral("五行设定"),
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        return;
    }
    // The saved table is the new base: a further rotation starts from it.
    baseYear_ = year;
    shownYear_ = year;
    Text1->setText(QString::number(year));
    // Text3 is recomputed from the new base, so the next rotation starts from the table just
    // saved.
    Text3->setText(QString::number(wxYearDifference(m1().lngQihao, year)));
}

}  // namespace app
