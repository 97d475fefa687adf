/*
 * A dialog that searches parameter conditions and builds formulas from them. Command1 checks
 * element count N, start issue and offset and enables adding rows; Command2 appends each typed
 * issue with its N element values to rows and List1. Command4 runs matchParameters on the cached
 * history, and fillLists puts the found candidates into List2[1..N]. Command5 turns one chosen
 * entry per list into a formula in combined and List3, and Command6 or Command7 append them to the
 * library or replace it. shown maps every List2 entry back to its index in candidates(), so it
 * must be rebuilt whenever the lists are.
 */
#include "tools/frmgscsss.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "app/categories.h"
#include "app/databases.h"
#include "app/edition.h"
#include "app/forms.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "calc/run_opening.h"
#include "formulas/found_formulas.h"
#include "platform/choice.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "platform/vb.h"
#include "verify/history_cache.h"

namespace tools {

namespace {

const QString kTitle = QStringLiteral("参数设置公式搜索");

// The attribute letter of each category, shown as its button's tooltip (畜兽 has none).
const char* const kCategoryLetters[16] = {"A", "B", "E", "F", "G", "K", "L", "", "P", "H", "M", "C", "D", "I", "N", "Q"};

// Exactly one character from 0 to 9; the event filter lets only such keys through in Text1..Text3.
bool isDigitKey(const QString& text) { return text.size() == 1 && text[0] >= u'0' && text[0] <= u'9'; }

// A whole number in a range, from a box's text; nothing when the text is not one.
std::optional<int64_t> wholeNumber(const QString& text, int64_t lo, int64_t hi)
{
    bool ok = false;
    // Surrounding spaces are ignored; a fraction or letters make toLongLong fail, so " 12 " gives
    // 12 and "1.5" gives nothing.
    const qlonglong v = text.trimmed().toLongLong(&ok);
    // Both bounds are inclusive: with lo 1 and hi 16, "16" passes while "0" and "17" give nothing.
    if (!ok || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace

frmGscsSs::frmGscsSs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGscsSs"));
    setWindowTitle(kTitle);
    setFont(app::songti(9));
    const QFont boxFont = app::songti(10.5);

    // Sets the object name and hands back the same widget, so a construction can be wrapped in it.
    auto named = [](QWidget* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    auto button = [this, &named](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        named(b, name);
        // Off, so that no push button turns into the dialog's default and takes Enter; Enter in
        // the boxes is handled by eventFilter.
        b->setAutoDefault(false);
        return b;
    };

    // Settings row.
    Label1 = new QLabel(QStringLiteral("设置公式元数"), this);
    Text1 = new QLineEdit(QStringLiteral("8"), this);
    Label2 = new QLabel(QStringLiteral("设置验算起始期数"), this);
    Text2 = new QLineEdit(QStringLiteral("2014121"), this);
    Label3 = new QLabel(QStringLiteral("设置公式偏移"), this);
    Option9[0] = new QRadioButton(QStringLiteral("+"), this);
    Option9[1] = new QRadioButton(QStringLiteral("-"), this);
    // Plus is chosen at start, so the offset term begins positive.
    Option9[0]->setChecked(true);
    Text3 = new QLineEdit(QStringLiteral("0"), this);
    Command1 = button(QStringLiteral("确定设置(&K)"), QStringLiteral("Command1"));
    named(Text1, QStringLiteral("Text1"));
    named(Text2, QStringLiteral("Text2"));
    named(Text3, QStringLiteral("Text3"));
    for (QLineEdit* t : {Text1, Text2, Text3}) t->setFont(boxFont);
    Text1->setFixedWidth(40);
    Text2->setFixedWidth(80);
    Text3->setFixedWidth(40);
    // Adding the two sign buttons to this widget's layout makes them its children, so
    // auto-exclusivity pairs + and - only with each other.
    auto* sign = new QWidget(this);
    auto* signLayout = new QHBoxLayout(sign);
    signLayout->setContentsMargins(0, 0, 0, 0);
    signLayout->addWidget(Option9[0]);
    signLayout->addWidget(Option9[1]);
    auto* settingsRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Text1, Label2, Text2, Label3, sign, Text3})
        settingsRow->addWidget(w);
    settingsRow->addStretch();
    settingsRow->addWidget(Command1);

    // Typed row: issue, values 1..16 with "+" between them, the offset term, the add button.
    Text4 = new QLineEdit(QStringLiteral("2014121"), this);
    named(Text4, QStringLiteral("Text4"));
    Text4->setFont(boxFont);
    Text4->setFixedWidth(72);
    auto* valuesRow = new QHBoxLayout;
    valuesRow->setSpacing(1);
    valuesRow->addWidget(Text4);
    // Seventeen boxes: box 0 shows the offset term and is placed after all the others, boxes 1..16
    // take element values.
    for (int i = 0; i <= 16; ++i) {
        Text5[size_t(i)] = new QLineEdit(this);
        named(Text5[size_t(i)], QStringLiteral("Text5_%1").arg(i));
        Text5[size_t(i)]->setFont(boxFont);
        Text5[size_t(i)]->setFixedWidth(i == 0 ? 44 : 28);
    }
    // Fifteen "+" labels, one between each pair of neighbouring value boxes.
    for (int k = 0; k < 15; ++k) {
        Label4[size_t(k)] = new QLabel(QStringLiteral("+"), this);
        named(Label4[size_t(k)], QStringLiteral("Label4_%1").arg(k));
    }
    Text5[0]->setText(QStringLiteral("0"));
    // Read-only in use: it only shows the offset term that a confirmation writes.
    Text5[0]->setEnabled(false);
    for (int i = 1; i <= 16; ++i) {
        valuesRow->addWidget(Text5[size_t(i)]);
        // Box i is followed by label i - 1, so box 1 is followed by Label4[0] and box 16 by none.
        if (i <= 15) valuesRow->addWidget(Label4[size_t(i - 1)]);
    }
    valuesRow->addWidget(Text5[0]);
    valuesRow->addStretch();
    Command2 = button(QStringLiteral("添加公式(&A)"), QStringLiteral("Command2"));
    // Rows cannot be added until Command1 accepts the settings.
    Command2->setEnabled(false);
    valuesRow->addWidget(Command2);

    // Category, kill/keep and text form.
    auto* kinds = new QGroupBox(QStringLiteral("公式种类选择"), this);
    auto* kindsLayout = new QGridLayout(kinds);
    for (int i = 0; i < 16; ++i) {
        auto* b = new QRadioButton(
            app::categoryCaption(app::m1().intBanben, i, app::CaptionPlace::ConditionSearch), kinds);
        named(b, QStringLiteral("Option1_%1").arg(i));
        if (*kCategoryLetters[i]) b->setToolTip(QString::fromLatin1(kCategoryLetters[i]));
        Option1[size_t(i)] = b;
        // Four buttons per row: button 5 sits in row 1, column 1.
        kindsLayout->addWidget(b, i / 4, i % 4);
    }
    Option1[0]->setChecked(true);
    auto* killKeep = new QGroupBox(QStringLiteral("生杀"), this);
    auto* killKeepLayout = new QHBoxLayout(killKeep);
    Option2[0] = new QRadioButton(QStringLiteral("杀"), killKeep);
    Option2[1] = new QRadioButton(QStringLiteral("生"), killKeep);
    Option2[0]->setChecked(true);
    killKeepLayout->addWidget(Option2[0]);
    killKeepLayout->addWidget(Option2[1]);
    auto* form = new QGroupBox(QStringLiteral("公式形式"), this);
    auto* formLayout = new QVBoxLayout(form);
    Option6[0] = new QRadioButton(QStringLiteral("[Xxx类]A+B"), form);
    Option6[1] = new QRadioButton(QStringLiteral("[X类公式]A+B=下期杀xx"), form);
    Option6[0]->setChecked(true);
    formLayout->addWidget(Option6[0]);
    formLayout->addWidget(Option6[1]);

    // Typed rows.
    auto* typed = new QGroupBox(QStringLiteral("输入公式参数列表"), this);
    auto* typedLayout = new QVBoxLayout(typed);
    List1 = new QListWidget(typed);
    named(List1, QStringLiteral("List1"));
    Command3 = button(QStringLiteral("移出最后行(&R)"), QStringLiteral("Command3"));
    Command4 = button(QStringLiteral("搜索参数(&S)"), QStringLiteral("Command4"));
    typedLayout->addWidget(List1);
    auto* typedButtons = new QHBoxLayout;
    typedButtons->addWidget(Command3);
    typedButtons->addWidget(Command4);
    typedLayout->addLayout(typedButtons);

    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(kinds);
    auto* leftBottom = new QHBoxLayout;
    leftBottom->addWidget(killKeep);
    leftBottom->addWidget(form);
    left->addLayout(leftBottom);
    upper->addLayout(left);
    upper->addWidget(typed, 1);

    // Parameters found per element.
    auto* foundBox = new QGroupBox(QStringLiteral("各位搜出参数列表"), this);
    auto* foundLayout = new QHBoxLayout(foundBox);
    foundLayout->setSpacing(1);
    // Lists start at index 1 so List2[p] belongs to element p; List2[0] stays null.
    for (int p = 1; p <= 16; ++p) {
        auto* l = new QListWidget(foundBox);
        named(l, QStringLiteral("List2_%1").arg(p));
        l->setFont(app::songti(7.5));
        l->setMinimumWidth(20);
        List2[size_t(p)] = l;
        foundLayout->addWidget(l);
    }

    // Order, combination, combined formulas.
    auto* order = new QGroupBox(QStringLiteral("排序类"), this);
    auto* orderLayout = new QHBoxLayout(order);
    Option3[0] = new QRadioButton(QStringLiteral("落地"), order);
    Option3[1] = new QRadioButton(QStringLiteral("顺序"), order);
    Option3[0]->setChecked(true);
    orderLayout->addWidget(Option3[0]);
    orderLayout->addWidget(Option3[1]);
    Command5 = button(QStringLiteral("所选结果组合公式"), QStringLiteral("Command5"));
    auto* made = new QGroupBox(QStringLiteral("生成公式列表"), this);
    auto* madeLayout = new QHBoxLayout(made);
    List3 = new QListWidget(made);
    named(List3, QStringLiteral("List3"));
    Command7 = button(QStringLiteral("公式更新到数据库（&N）"), QStringLiteral("Command7"));
    Command6 = button(QStringLiteral("公式追加到数据库（&A）"), QStringLiteral("Command6"));
    auto* madeButtons = new QVBoxLayout;
    madeButtons->addWidget(Command7);
    madeButtons->addWidget(Command6);
    madeButtons->addStretch();
    madeLayout->addWidget(List3, 1);
    madeLayout->addLayout(madeButtons);
    auto* lower = new QHBoxLayout;
    auto* orderColumn = new QVBoxLayout;
    orderColumn->addWidget(order);
    orderColumn->addWidget(Command5);
    orderColumn->addStretch();
    lower->addLayout(orderColumn);
    lower->addWidget(made, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settingsRow);
    layout->addLayout(valuesRow);
    layout->addLayout(upper, 3);
    layout->addWidget(foundBox, 4);
    layout->addLayout(lower, 3);
    resize(702, 692);

    connect(Command1, &QPushButton::clicked, this, &frmGscsSs::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmGscsSs::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmGscsSs::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmGscsSs::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmGscsSs::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmGscsSs::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmGscsSs::Command7_Click);
    // Each option button's handler runs once per choice, by mouse, keyboard or assistive technology.
    for (QRadioButton* b : Option1) platform::onChosen(b, this, [this] { Option1_Click(); });
    // Option2 passes its index: 0 is 杀 (kill) and 1 is 生 (keep); both Option3 buttons refill the
    // lists.
    for (int i = 0; i < 2; ++i) {
        platform::onChosen(Option2[size_t(i)], this, [this, i] { Option2_Click(i); });
        platform::onChosen(Option3[size_t(i)], this, [this] { Option3_Click(); });
    }
    // Only the three settings boxes and value boxes 1..16 are filtered; Text4 and the offset box
    // are not.
    for (QLineEdit* t : {Text1, Text2, Text3}) t->installEventFilter(this);
    for (int i = 1; i <= 16; ++i) Text5[size_t(i)]->installEventFilter(this);
    Form_Load();
}

frmGscsSs* frmGscsSs::instance()
{
    // The guarded pointer becomes null when the window is destroyed.
    static QPointer<frmGscsSs> slot;
    return app::formInstance(slot);
}

void frmGscsSs::message(const QString& text, const QString& title)
{
    platform::ui().messageBox(text, title, platform::MsgButtons::OkOnly, platform::MsgIcon::None);
}

const std::vector<ConditionParam>& frmGscsSs::candidates() const
{
    // Fetched anew on each call from the current bolYear and bolDqkj flags; the indexes in shown
    // refer to whichever list these flags give.
    return conditionCandidates(app::m1().bolYear, app::m1().bolDqkj);
}

int frmGscsSs::chosenCategory() const
{
    // The first checked category button, or 0 when none is checked.
    for (int i = 0; i < 16; ++i)
        if (Option1[size_t(i)]->isChecked()) return i;
    return 0;
}

void frmGscsSs::Form_Load()
{
    // The draws of the database in use now (平位: the current position's), for as long as the
    // window stays open.
    db_ = &app::dbFormula();
    // Typed rows and combined formulas start empty on each load.
    rows.clear();
    combined.clear();
    bolKillSs = true;
    // The start issue is read back from the settings under the edition's application name, with
    // kCscsssDefault when none is stored.
    Text2->setText(platform::readSetting(app::edition(app::m1().intBanben).appName, kCscsssSection, kCscsssKey, kCscsssDefault));
    Text1->selectAll();
    strShaSheng = QStringLiteral("杀");
}

void frmGscsSs::Command1_Click()
{
    // Read with a bound of INT32_MAX first, so that a count that is too big is told apart from a
    // bad one: "20" gives the over-16 message and resets the box to 16, while "0" or "abc" gives
    // the invalid message.
    const std::optional<int64_t> n = wholeNumber(Text1->text(), 0, INT32_MAX);
    if (n && *n > kMaxElements) {
        message(QStringLiteral("公式元数不能多于16，请重新设置元数。"), QStringLiteral("元数超限"));
        Text1->setText(QStringLiteral("16"));
        Text1->setFocus();
    } else if (!n || *n < 1) {
        message(QStringLiteral("公式元数“%1”无效，请输入1到16之间的整数。").arg(Text1->text()), QStringLiteral("元数错误"));
        Text1->setFocus();
    } else if (!wholeNumber(Text3->text(), 0, 32767)) {
        message(QStringLiteral("公式偏移“%1”无效，请输入0到32767之间的整数。").arg(Text3->text()), QStringLiteral("偏移错误"));
        Text3->setFocus();
    } else {
        Command2->setEnabled(true);
        intYuanShu = int(*n);
        Text4->setText(Text2->text());
        // The offset term is built from the chosen sign and the size, for example - with 5.
        Text5[0]->setText(offsetText(Option9[0]->isChecked(), int(*wholeNumber(Text3->text(), 0, 32767))));
        // The boxes, labels and lists of elements 1..N are shown, the others hidden.
        for (int i = 1; i <= kMaxElements; ++i) {
            // With N of 3, boxes and lists 1..3 stay visible and everything from 4 on is hidden.
            Text5[size_t(i)]->setVisible(i <= intYuanShu);
            List2[size_t(i)]->setVisible(i <= intYuanShu);
            // Label i - 2 stands just before box i, so it is shown only together with that box:
            // with N of 3, Label4[0] and Label4[1].
            if (i >= 2) Label4[size_t(i - 2)]->setVisible(i <= intYuanShu);
        }
    }
    // Written on every click, even when a check fails, so the typed start issue is kept either
    // way.
    platform::writeSetting(app::edition(app::m1().intBanben).appName, kCscsssSection, kCscsssKey, Text2->text());
}

void frmGscsSs::Command2_Click()
{
    if (intHangShu() >= kMaxTypedRows) {
        message(QStringLiteral("最多只能输入%1行参数。").arg(kMaxTypedRows), QStringLiteral("行数超限"));
        return;
    }
    TypedRow row;
    // The issue must be a whole number from 1 to INT32_MAX.
    const std::optional<int64_t> issue = wholeNumber(Text4->text(), 1, INT32_MAX);
    if (!issue) {
        message(QStringLiteral("期数“%1”无效，请输入期号。").arg(Text4->text()), QStringLiteral("输入错误"));
        Text4->setFocus();
        return;
    }
    row.issue = int32_t(*issue);
    // Before any confirmation the row holds its first value only.
    const int last = std::max(intYuanShu, 1);
    for (int e = 1; e <= last; ++e) {
        // Each value must fit int16_t; the first bad box takes focus and the row is not added.
        const std::optional<int64_t> v = wholeNumber(Text5[size_t(e)]->text(), -32768, 32767);
        if (!v) {
            message(QStringLiteral("第%1位的值“%2”无效，请输入-32768到32767之间的整数。").arg(e).arg(Text5[size_t(e)]->text()),
                    QStringLiteral("输入错误"));
            Text5[size_t(e)]->setFocus();
            return;
        }
        row.values[size_t(e)] = int16_t(*v);
    }
    rows.push_back(row);
    // The list line carries the current offset term from box 0.
    List1->addItem(typedRowLine(row, intYuanShu, Text5[0]->text()));
    const verify::History* h = verify::cachedHistory(db_->handle());
    // Moves to the following issue: the cached history's next draw through nextTypedIssue, or
    // issue + 1 without one, so 2014121 becomes 2014122.
    Text4->setText(QString::number(h ? nextTypedIssue(*h, row.issue) : row.issue + 1));
    // All value boxes are cleared for the next row, and typing resumes at box 1.
    for (int i = 1; i <= kMaxElements; ++i) Text5[size_t(i)]->clear();
    Text5[1]->setFocus();
}

void frmGscsSs::Command3_Click()
{
    // List1 and rows grow together in Command2, so both must hold a line.
    if (List1->count() == 0 || rows.empty()) return;
    delete List1->takeItem(List1->count() - 1);
    rows.pop_back();
    bool ok = false;
    // The issue box is stepped back from its own text; text that is not a number leaves it
    // unchanged.
    const int32_t issue = Text4->text().trimmed().toInt(&ok);
    if (!ok) return;
    const verify::History* h = verify::cachedHistory(db_->handle());
    // The previous draw from the history, or issue - 1 when none is cached.
    Text4->setText(QString::number(h ? previousTypedIssue(*h, issue) : issue - 1));
}

void frmGscsSs::Command4_Click()
{
    // The matching reads the typed issues' draws: without a readable history holding one, it is
    // told and nothing changes.
    const verify::History* h = calc::openHistory(*db_, 1, kTitle);
    if (!h) return;
    // Adding rows is blocked again until the next confirmation.
    Command2->setEnabled(false);
    // Refreshes strLeiMing from the checked category before matching.
    Option1_Click();
    found = matchParameters(*h, rows, intYuanShu, candidates());
    // A missing issue is reported, but the lists are still filled from the result.
    if (found.missingIssue)
        message(QStringLiteral("历史号码中没有第%1期，无法搜索参数。").arg(*found.missingIssue), kTitle);
    fillLists();
    // The last entry of every list is the chosen one, as the lists are filled.
    for (int p = 1; p <= found.elementCount; ++p)
        if (List2[size_t(p)]->count() > 0) List2[size_t(p)]->setCurrentRow(List2[size_t(p)]->count() - 1);
}

void frmGscsSs::fillLists()
{
    // All sixteen lists are cleared, also those beyond N.
    for (int p = 1; p <= kMaxElements; ++p) List2[size_t(p)]->clear();
    // 落地 gives drawn order and 顺序 sorted order.
    shown = shownLists(found, Option3[0]->isChecked() ? DrawnOrder : SortedOrder);
    const auto& c = candidates();
    // Entry k of List2[p] shows candidate shown[p][k]; Command5 uses the same mapping to get back
    // from a selection.
    for (size_t p = 1; p < shown.size(); ++p)
        for (int i : shown[p]) List2[p]->addItem(c[size_t(i)].name);
}

void frmGscsSs::Command5_Click()
{
    std::vector<const ConditionParam*> chosen;
    const auto& c = candidates();
    // One entry is taken for each element 1..N; an empty list or a missing selection stops the
    // command before anything is stored.
    for (int p = 1; p <= intYuanShu; ++p) {
        QListWidget* l = List2[size_t(p)];
        if (l->count() == 0 || size_t(p) >= shown.size()) {
            message(QStringLiteral("存在未能搜索出参数的公式位，无法组合公式。"), QStringLiteral("组合错误"));
            return;
        }
        const int j = l->currentRow();
        // currentRow is -1 when nothing is selected.
        if (j < 0 || size_t(j) >= shown[size_t(p)].size()) {
            message(QStringLiteral("第%1位没有选择参数，请在各位搜出参数列表中选择。").arg(p), QStringLiteral("组合错误"));
            return;
        }
        chosen.push_back(&c[size_t(shown[size_t(p)][size_t(j)])]);
    }
    // The cap is checked only after every element has a valid selection.
    if (intZuheShu() >= kMaxCombined) {
        message(QStringLiteral("最多只能组合%1条公式，请先将公式存入数据库。").arg(kMaxCombined), QStringLiteral("组合错误"));
        return;
    }
    const QString off = Text5[0]->text().trimmed();
    CombineInput in;
    in.banben = app::m1().intBanben;
    in.bolYear = app::m1().bolYear;
    in.bolDqkj = app::m1().bolDqkj;
    // Sorted order when 顺序 is checked.
    in.sortedOrder = !Option3[0]->isChecked();
    in.withTail = Option6[1]->isChecked();
    in.maType = chosenCategory();
    in.bolKill = bolKillSs;
    // The sign is read from the offset term's text: "-5" gives offsetPlus false and offset 5
    // through vb::val and abs.
    in.offsetPlus = !off.startsWith(u'-');
    in.offset = int(std::abs(platform::vb::val(off)));
    in.chosen = std::move(chosen);
    const formulas::NewFormula f = combineFormula(in);
    // combined and List3 grow together, one formula and one caption line per click.
    combined.push_back(f);
    List3->addItem(f.gongshiCN);
}

void frmGscsSs::Option1_Click()
{
    // The caption of the checked category button.
    strLeiMing = Option1[size_t(chosenCategory())]->text();
}

void frmGscsSs::Option2_Click(int index)
{
    bolKillSs = index == 0;
    strShaSheng = bolKillSs ? QStringLiteral("杀") : QStringLiteral("生");
}

// Refilling rebuilds shown in the new order as well, so selections map to the right candidates.
void frmGscsSs::Option3_Click() { fillLists(); }

bool frmGscsSs::storeCombined(bool replace)
{
    const QList<formulas::NewFormula> batch(combined.begin(), combined.end());
    // Replace or append by the flag; the callback calls the main window's AddGongshi, AddHaoma and
    // Yansuan when there is a main window.
    const formulas::FoundResult r =
        formulas::transferFoundFormulas(batch, replace ? formulas::FoundStore::Replace : formulas::FoundStore::Append, [] {
            if (app::frmMain* w = app::mainWindow()) {
                w->AddGongshi();
                w->AddHaoma();
                w->Yansuan();
            }
        });
    // Unless the result is Stored, combined is kept so the same formulas can be stored again.
    if (r.outcome != formulas::FoundOutcome::Stored) return false;
    combined.clear();
    return true;
}

void frmGscsSs::Command6_Click() { storeCombined(false); }

void frmGscsSs::Command7_Click() { storeCombined(true); }

bool frmGscsSs::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is set by a zero-delay timer so that it takes effect after the focus change
    // has placed the caret. Text2 gets characters 4..6, so "2014121" has "121" selected; Text1 and
    // Text3 get no selection; the value boxes get all their text.
    if (event->type() == QEvent::FocusIn) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box == Text2)
            QTimer::singleShot(0, Text2, [this] { Text2->setSelection(4, 3); });
        else if (box && box != Text1 && box != Text3)
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        // Focus events are always passed on.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // In the settings boxes Enter moves on: Text1 to Text2, Text2 to value box 1.
    if (watched == Text1 || watched == Text2 || watched == Text3) {
        if (enter && watched == Text1) Text2->setFocus();
        if (enter && watched == Text2) Text5[1]->setFocus();
        // Digits only; Enter and Backspace are dropped too.
        if (enter || key->key() == Qt::Key_Backspace) return true;
        // Keys that carry no text pass through; any other text that is not one digit is swallowed.
        return !key->text().isEmpty() && !isDigitKey(key->text());
    }
    // Enter in value box i moves to box i + 1 while i is below N; at box N, or at box 1 when N is
    // 0, it adds the row.
    for (int i = 1; i <= kMaxElements; ++i) {
        if (watched != Text5[size_t(i)] || !enter) continue;
        if (i < intYuanShu) {
            Text5[size_t(i + 1)]->setFocus();
        } else {
            Command2_Click();
            Text5[1]->setFocus();
        }
        return true;
    }
    return false;
}

}  // namespace tools
