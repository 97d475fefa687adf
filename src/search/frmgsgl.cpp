/*
 * Implements the formula-search dialog. It builds three side-by-side panels: the category, bound
 * and tuning settings; the run buttons with the found list; and the automatic search plan. Every
 * user action goes through handle(): readControls copies the widgets into controls_, a GsglLogic
 * method works on state_ and controls_, and showControls writes controls_ back to the widgets. The
 * timer engine built in the constructor shares the same state and controls, and logic_ drives it.
 * showing_ is set while showControls runs, so that signals fired by the write-back do not run the
 * user's handlers again. Closing the dialog, through a close event or done(), stops each activity
 * the engine is running.
 */
#include "search/frmgsgl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "app/forms.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "platform/choice.h"
#include "platform/ui.h"
#include "search/control_handlers.h"
#include "search/vocabulary.h"

namespace search {

namespace {

// Tooltips of Option1(0..15) by index; the null entry at index 7 leaves that button without one.
const char16_t* const kOption1Tips[16] = {u"A", u"B", u"E", u"F", u"G", u"K", u"L", nullptr,
                                          u"P", u"H", u"M", u"C", u"D", u"I", u"N", u"Q"};
// Captions of the five bound rows; row s pairs Text1(2s) "到" Text1(2s + 1).
const char16_t* const kStatistics[5] = {u"正确率", u"最大连错", u"最大连对", u"最后连错", u"最后连对"};

// The width a line box needs to show `sample` whole in its font: the text, the box's own margins
// of 2 pixels a side, its text margins and its frame.
int lineBoxWidth(QLineEdit* box, const QString& sample)
{
    // The text margins on both sides are added to the text's advance and the 2 px box margins.
    const QMargins tm = box->textMargins();
    const int text = QFontMetrics(box->font()).horizontalAdvance(sample) + 2 * 2 + tm.left() + tm.right();
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    // The style adds its frame around the text width; the size hint's height is passed only to
    // complete the size.
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(text, box->sizeHint().height()), box).width();
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With autoDefault off, the button does not become the dialog's default when it takes the
    // focus, so Enter in a box does not click it.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* box(QWidget* parent, const QString& name, const QString& text = {}, bool enabled = true)
{
    auto* t = new QLineEdit(text, parent);
    t->setObjectName(name);
    t->setEnabled(enabled);
    return t;
}

QRadioButton* radio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    return r;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    // An empty name leaves the label without an object name, as for the captions of the bounds
    // frame.
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

QGroupBox* frame(QWidget* parent, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    return g;
}

}  // namespace

// logic_ is built on *engine_, so engine_ must already exist when logic_ is initialised;
// windowEngine keeps a pointer to this form for its callbacks.
frmGSGL::frmGSGL(QWidget* parent)
    : QDialog(parent), state_(gsglState()), engine_(windowEngine(*this)),
      logic_(state_, controls_, editionSettings(), *engine_)
{
    setObjectName(QStringLiteral("frmGSGL"));
    setWindowTitle(QStringLiteral("公式搜索设置以及搜索结果"));
    setFont(app::songti(9));

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(6);
    columns->addWidget(buildLeft(), 0);
    columns->addWidget(buildMiddle(), 1);
    columns->addWidget(buildPlan(), 0);

    // After the logic changes stored formulas, it calls this to have the main window run
    // AddGongshi, AddHaoma and Yansuan in that order; it does nothing when there is no main
    // window.
    logic_.refresh = [] {
        if (app::frmMain* m = app::mainWindow()) {
            m->AddGongshi();
            m->AddHaoma();
            m->Yansuan();
        }
    };

    // --- handlers ---
    // 杀/生: however the user chooses (mouse, keyboard, assistive technology), once per choice; a
    // choice that showControls() makes has had its handler run by the logic already.
    for (int i = 0; i < 2; ++i)
        platform::onChosen(Option2[static_cast<size_t>(i)], this, [this, i] {
            // A choice made by showControls is skipped here, because the logic has already run its
            // handler.
            if (showing_) return;
            handle([&] { logic_.option2Click(i); });
        });
    // setValue in showControls also fires valueChanged, hence the same guard; the bar's range is
    // 2..128.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        if (showing_) return;
        handle([&] { logic_.hScroll1Change(v); });
    });
    // clicked is emitted only for the user's clicks, not for setCheckState, so these handlers need
    // no guard.
    for (QCheckBox* c : Check2) connect(c, &QCheckBox::clicked, this, [this] { handle([&] { logic_.check2MouseUp(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { handle([&] { logic_.command1(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { handle([&] { logic_.command2(); }); });
    connect(Command8, &QPushButton::clicked, this, [this] { handle([&] { logic_.command8(); }); });
    connect(Command9, &QPushButton::clicked, this, [this] { handle([&] { logic_.command9(); }); });
    connect(Command10, &QPushButton::clicked, this, [this] { handle([&] { logic_.command10(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { handle([&] { logic_.command5(); }); });
    connect(Command6, &QPushButton::clicked, this, [this] { handle([&] { logic_.command6(); }); });
    connect(Command7, &QPushButton::clicked, this, [this] { handle([&] { logic_.command7(); }); });
    connect(Command11, &QPushButton::clicked, this, [this] { handle([&] { logic_.command11(); }); });
    connect(Command12, &QPushButton::clicked, this, [this] { handle([&] { logic_.command12(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { handle([&] { logic_.command3(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { handle([&] { logic_.command4(); }); });
    connect(Command20, &QPushButton::clicked, this, [this] { handle([&] { logic_.command20(); }); });

    // Must follow the building of the panels, since it connects signals of HScroll2, Option4,
    // Option1, List1 and Text5.
    connectEngineHandlers(*this);

    // --- the load ---
    logic_.load();
    showControls();
}

// Running activities are stopped before the form's members go away.
frmGSGL::~frmGSGL() { stopActivities(); }

frmGSGL* frmGSGL::instance()
{
    // The QPointer turns null when the dialog is deleted.
    static QPointer<frmGSGL> slot;
    return app::formInstance(slot);
}

// The order is fixed: without the read, the logic would act on stale values; without the show, its
// changes would not appear in the widgets.
template <class F>
void frmGSGL::handle(F&& f)
{
    readControls();
    f();
    showControls();
}

QGroupBox* frmGSGL::buildLeft()
{
    auto* panel = new QGroupBox(this);
    panel->setFlat(true);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    // The edition picks the captions of the category buttons and the plan labels.
    const app::Banben banben = app::m1().intBanben;

    auto* kinds = frame(panel, QStringLiteral("公式种类选择"));
    auto* kg = new QGridLayout(kinds);
    kg->setContentsMargins(6, 2, 6, 2);
    kg->setVerticalSpacing(2);
    // Sixteen buttons in rows of six: index 15 lands at row 2, column 3.
    for (int k = 0; k < 16; ++k) {
        auto* r = radio(kinds, QStringLiteral("Option1_%1").arg(k), option1Caption(banben, k));
        if (kOption1Tips[k]) r->setToolTip(QString::fromUtf16(kOption1Tips[k]));
        Option1[static_cast<size_t>(k)] = r;
        kg->addWidget(r, k / 6, k % 6);
    }
    v->addWidget(kinds);

    auto* row = new QHBoxLayout;
    auto* sha = frame(panel, QStringLiteral("生杀"));
    auto* sh = new QHBoxLayout(sha);
    sh->setContentsMargins(6, 2, 6, 2);
    Option2[0] = radio(sha, QStringLiteral("Option2_0"), QStringLiteral("杀"));
    Option2[1] = radio(sha, QStringLiteral("Option2_1"), QStringLiteral("生"));
    sh->addWidget(Option2[0]);
    sh->addWidget(Option2[1]);
    row->addWidget(sha);
    auto* yuan = frame(panel, QStringLiteral("公式元数"));
    auto* yh = new QHBoxLayout(yuan);
    yh->setContentsMargins(6, 2, 6, 2);
    Label2 = label(yuan, QStringLiteral("Label2"), QStringLiteral("公式运算元数"));
    Text2 = box(yuan, QStringLiteral("Text2"), QStringLiteral("16"), false);
    Text2->setFixedWidth(44);
    HScroll1 = new QScrollBar(Qt::Horizontal, yuan);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(2, 128);
    HScroll1->setValue(16);
    HScroll1->setMinimumWidth(120);
    yh->addWidget(Label2);
    yh->addWidget(Text2);
    yh->addWidget(HScroll1, 1);
    row->addWidget(yuan, 1);
    v->addLayout(row);

    auto* params = frame(panel, QStringLiteral("公式组成参数类别选择"));
    auto* pg = new QGridLayout(params);
    pg->setContentsMargins(6, 2, 6, 2);
    pg->setVerticalSpacing(2);
    // Seventeen boxes; the last, index 16, spans columns 4 and 5 of row 2, after index 15 at
    // column 3.
    for (int i = 0; i <= 16; ++i) {
        auto* c = new QCheckBox(kindCaption(i), params);
        c->setObjectName(QStringLiteral("Check2_%1").arg(i));
        Check2[static_cast<size_t>(i)] = c;
        if (i < 16) pg->addWidget(c, i / 6, i % 6);
        else pg->addWidget(c, 2, 4, 1, 2);
    }
    v->addWidget(params);

    auto* bounds = frame(panel, QStringLiteral("公式参数"));
    auto* bg = new QGridLayout(bounds);
    bg->setContentsMargins(6, 2, 6, 2);
    bg->setVerticalSpacing(2);
    // All 16 boxes are made here; the layouts below reparent them. Text1(0..9) hold the bounds,
    // Text1(10..14) the current values and Text1(15) the middle panel's found line.
    for (int j = 0; j < 16; ++j) Text1[static_cast<size_t>(j)] = box(this, QStringLiteral("Text1_%1").arg(j));
    // Row s holds the range of one statistic; for s = 2 (最大连对) the boxes are Text1(4) to Text1(5).
    for (int s = 0; s < 5; ++s) {
        bg->addWidget(label(bounds, {}, QString::fromUtf16(kStatistics[s])), s, 0);
        bg->addWidget(Text1[static_cast<size_t>(2 * s)], s, 1);
        bg->addWidget(label(bounds, {}, QStringLiteral("到")), s, 2);
        bg->addWidget(Text1[static_cast<size_t>(2 * s + 1)], s, 3);
    }
    auto* current = frame(panel, QStringLiteral("当前公式参数值"));
    auto* cv = new QVBoxLayout(current);
    cv->setContentsMargins(6, 2, 6, 2);
    cv->setSpacing(2);
    // The current parameter values are shown only and cannot be edited.
    for (int j = 10; j <= 14; ++j) {
        Text1[static_cast<size_t>(j)]->setEnabled(false);
        cv->addWidget(Text1[static_cast<size_t>(j)]);
    }
    auto* boundsRow = new QHBoxLayout;
    boundsRow->addWidget(bounds, 3);
    boundsRow->addWidget(current, 1);
    v->addLayout(boundsRow);

    auto* forms = new QHBoxLayout;
    auto* type = frame(panel, QStringLiteral("公式类型"));
    auto* th = new QHBoxLayout(type);
    th->setContentsMargins(6, 2, 6, 2);
    const char16_t* orders[3] = {u"随机", u"顺序", u"落地"};
    for (int i = 0; i < 3; ++i) {
        Option3[static_cast<size_t>(i)] = radio(type, QStringLiteral("Option3_%1").arg(i), QString::fromUtf16(orders[i]));
        th->addWidget(Option3[static_cast<size_t>(i)]);
    }
    forms->addWidget(type);
    auto* offset = frame(panel, QStringLiteral("公式末尾偏移常数"));
    auto* oh = new QHBoxLayout(offset);
    oh->setContentsMargins(6, 2, 6, 2);
    Option5[0] = radio(offset, QStringLiteral("Option5_0"), QStringLiteral("指定"));
    Text6 = box(offset, QStringLiteral("Text6"), QStringLiteral("0"));
    Text6->setFixedWidth(40);
    Option5[1] = radio(offset, QStringLiteral("Option5_1"), QStringLiteral("随机"));
    oh->addWidget(Option5[0]);
    oh->addWidget(Text6);
    oh->addWidget(Option5[1]);
    forms->addWidget(offset);
    v->addLayout(forms);

    auto* form = frame(panel, QStringLiteral("公式形式"));
    auto* fh = new QHBoxLayout(form);
    fh->setContentsMargins(6, 2, 6, 2);
    Option6[0] = radio(form, QStringLiteral("Option6_0"), QStringLiteral("[Xxx类]A+B"));
    Option6[1] = radio(form, QStringLiteral("Option6_1"), QStringLiteral("[X类公式]A+B=下期杀xx"));
    fh->addWidget(Option6[0]);
    fh->addWidget(Option6[1]);
    // 保存当前种类参数设置 beside the form, at the height of its frame
    Command8 = button(panel, QStringLiteral("Command8"), QStringLiteral("保存当前种类参数设置"));
    // The button grows vertically to the height of the form frame beside it.
    Command8->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* formRow = new QHBoxLayout;
    formRow->addWidget(form, 1);
    formRow->addWidget(Command8);
    v->addLayout(formRow);

    auto* tuning = frame(panel, QStringLiteral("公式参数智能设置"));
    auto* tg = new QGridLayout(tuning);
    tg->setContentsMargins(6, 2, 6, 2);
    tg->setVerticalSpacing(2);
    HScroll2 = new QScrollBar(Qt::Horizontal, tuning);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    // The range is 20..1000, with steps of 20 and pages of 100; Text7 is disabled and only mirrors
    // the bar through hScroll2Change.
    HScroll2->setRange(20, 1000);
    HScroll2->setSingleStep(20);
    HScroll2->setPageStep(100);
    HScroll2->setValue(20);
    Text7 = box(tuning, QStringLiteral("Text7"), QStringLiteral("20"), false);
    Text7->setFixedWidth(50);
    Command11 = button(tuning, QStringLiteral("Command11"), QStringLiteral("当前公式类在指定范围内检索最优参数设置"));
    Command12 = button(tuning, QStringLiteral("Command12"), QStringLiteral("所有公式类在指定范围内检索最优参数设置并保存"));
    tg->addWidget(HScroll2, 0, 0);
    tg->addWidget(Text7, 0, 1);
    tg->addWidget(Command11, 1, 0, 1, 2);
    tg->addWidget(Command12, 2, 0, 1, 2);
    v->addWidget(tuning);

    v->addStretch();
    return panel;
}

QWidget* frmGSGL::buildMiddle()
{
    auto* panel = new QWidget(this);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    Command1 = button(panel, QStringLiteral("Command1"), QStringLiteral("开始搜索(&F)"));
    Command2 = button(panel, QStringLiteral("Command2"), QStringLiteral("暂停搜索(&E)"));
    auto* run = new QHBoxLayout;
    run->addWidget(Command1);
    run->addWidget(Command2);
    v->addLayout(run);

    Label1[0] = label(panel, QStringLiteral("Label1_0"), QStringLiteral("当前验证公式数"));
    Text3 = box(panel, QStringLiteral("Text3"), {}, false);
    auto* tested = new QHBoxLayout;
    tested->addWidget(Label1[0]);
    tested->addWidget(Text3, 1);
    v->addLayout(tested);

    Text11 = box(panel, QStringLiteral("Text11"));
    v->addWidget(Text11);

    // Label1(11)'s caption "检索合格公式数 … 合格" holds the found count between its words: the words
    // stand as two labels with the box laid between them, the box wide enough for seven digits.
    Label1[11] = label(panel, QStringLiteral("Label1_11"), QStringLiteral("检索合格公式数"));
    Text4 = box(panel, QStringLiteral("Text4"), {}, false);
    // Fixed at the width that shows "0000000" whole, so a found count of up to seven digits fits.
    Text4->setFixedWidth(lineBoxWidth(Text4, QStringLiteral("0000000")));
    Label1Tail = label(panel, QStringLiteral("Label1_11_tail"), QStringLiteral("合格"));
    Label3 = label(panel, QStringLiteral("Label3"), QStringLiteral("条"));
    Check1 = new QCheckBox(QStringLiteral("自动中止"), panel);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Moved out of the bounds frame's parent into this panel's found line, between 合格 and 条.
    Text1[15]->setParent(panel);
    Text1[15]->setFixedWidth(50);
    auto* found = new QHBoxLayout;
    found->addWidget(Label1[11]);
    found->addWidget(Text4);
    found->addWidget(Label1Tail);
    found->addWidget(Text1[15]);
    found->addWidget(Label3);
    found->addWidget(Check1);
    found->addStretch();
    v->addLayout(found);

    List1 = new QListWidget(panel);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(260);
    v->addWidget(List1, 1);

    Command20 = button(panel, QStringLiteral("Command20"), QStringLiteral("公式中文导出"));
    Command4 = button(panel, QStringLiteral("Command4"), QStringLiteral("公式更新到数据库(&N)"));
    Command4->setToolTip(QStringLiteral("删除软件现有公式然后将所有合格公式添加到软件数据库。"));
    Command3 = button(panel, QStringLiteral("Command3"), QStringLiteral("公式追加到数据库(&A)"));
    Command3->setToolTip(QStringLiteral("保留软件现有公式然后将所有合格公式追加到软件数据库。"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command20);
    buttons->addWidget(Command4);
    buttons->addWidget(Command3);
    v->addLayout(buttons);
    return panel;
}

QGroupBox* frmGSGL::buildPlan()
{
    const app::Banben banben = app::m1().intBanben;
    auto* plan = frame(this, QStringLiteral("公式自动搜索方案设置"));
    auto* v = new QVBoxLayout(plan);
    v->setContentsMargins(6, 2, 6, 4);
    v->setSpacing(2);
    Option4[0] = radio(plan, QStringLiteral("Option4_0"), QStringLiteral("公式保有数量"));
    Option4[1] = radio(plan, QStringLiteral("Option4_1"), QStringLiteral("公式新增数量"));
    auto* mode = new QHBoxLayout;
    mode->addWidget(Option4[0]);
    mode->addWidget(Option4[1]);
    v->addLayout(mode);

    auto* g = new QGridLayout;
    g->setVerticalSpacing(1);
    // One row per category: Label4(k) holding the caption, Text5(k) the target and Label5(k) the
    // value the logic writes.
    for (int k = 0; k < 16; ++k) {
        Label4[static_cast<size_t>(k)] = label(plan, QStringLiteral("Label4_%1").arg(k), label4Caption(banben, k));
        Text5[static_cast<size_t>(k)] = box(plan, QStringLiteral("Text5_%1").arg(k));
        Text5[static_cast<size_t>(k)]->setFixedWidth(56);
        Label5[static_cast<size_t>(k)] = label(plan, QStringLiteral("Label5_%1").arg(k), {});
        Label5[static_cast<size_t>(k)]->setMinimumWidth(44);
        g->addWidget(Label4[static_cast<size_t>(k)], k, 0);
        g->addWidget(Text5[static_cast<size_t>(k)], k, 1);
        g->addWidget(Label5[static_cast<size_t>(k)], k, 2);
    }
    v->addLayout(g);
    Label7 = label(plan, QStringLiteral("Label7"), QStringLiteral("公式总保有量"));
    Label6 = label(plan, QStringLiteral("Label6"), {});
    auto* total = new QHBoxLayout;
    total->addWidget(Label7);
    total->addWidget(Label6, 1);
    v->addLayout(total);

    Command9 = button(plan, QStringLiteral("Command9"), QStringLiteral("保存设置"));
    Command10 = button(plan, QStringLiteral("Command10"), QStringLiteral("调用设置"));
    Command5 = button(plan, QStringLiteral("Command5"), QStringLiteral("确定搜索方案开始搜索"));
    Command6 = button(plan, QStringLiteral("Command6"), QStringLiteral("继续"));
    Command7 = button(plan, QStringLiteral("Command7"), QStringLiteral("暂停"));
    chkAutApd = new QCheckBox(QStringLiteral("搜索完毕公式自动追加到数据库"), plan);
    chkAutApd->setObjectName(QStringLiteral("chkAutApd"));
    auto* store = new QHBoxLayout;
    store->addWidget(Command9);
    store->addWidget(Command10);
    v->addLayout(store);
    v->addWidget(Command5);
    auto* run = new QHBoxLayout;
    run->addWidget(Command6);
    run->addWidget(Command7);
    v->addLayout(run);
    v->addWidget(chkAutApd);
    v->addStretch();
    return plan;
}

void frmGSGL::readControls()
{
    SearchControls& c = controls_;
    // -1 when no category button is checked; otherwise the first checked index counts.
    c.option1 = -1;
    for (int k = 0; k < 16; ++k)
        if (Option1[static_cast<size_t>(k)]->isChecked()) {
            c.option1 = k;
            break;
        }
    c.option2Kill = Option2[0]->isChecked();
    c.text2 = Text2->text();
    c.hScroll1 = HScroll1->value();
    for (int i = 0; i <= 16; ++i) {
        const Qt::CheckState st = Check2[static_cast<size_t>(i)]->checkState();
        // Stored as 0 unchecked, 1 checked and 2 partly checked, the same code that showControls
        // reads back.
        c.check2[static_cast<size_t>(i)] = st == Qt::Checked ? 1 : st == Qt::PartiallyChecked ? 2 : 0;
    }
    for (int j = 0; j < 16; ++j) c.text1[static_cast<size_t>(j)] = Text1[static_cast<size_t>(j)]->text();
    // With none of Option3 checked, c.option3 keeps its previous value.
    for (int i = 0; i < 3; ++i)
        if (Option3[static_cast<size_t>(i)]->isChecked()) c.option3 = i;
    c.option5Random = Option5[1]->isChecked();
    c.text6 = Text6->text();
    // 1 only when Option6(1) is checked; anything else counts as 0.
    c.option6 = Option6[1]->isChecked() ? 1 : 0;
    c.hScroll2 = HScroll2->value();
    c.text7 = Text7->text();
    c.text3 = Text3->text();
    c.text4 = Text4->text();
    c.text11 = Text11->text();
    c.check1 = Check1->isChecked();
    // -1 when the list has no current row.
    c.list1Selected = List1->currentRow();
    c.option4Baoyou = Option4[0]->isChecked();
    for (int k = 0; k < 16; ++k) c.text5[static_cast<size_t>(k)] = Text5[static_cast<size_t>(k)]->text();
    c.chkAutApd = chkAutApd->isChecked();
}

void frmGSGL::showControls()
{
    const SearchControls& c = controls_;
    // Set for the whole write-back, so that the guarded handlers ignore the signals it fires.
    showing_ = true;
    // With option1 at -1, the category buttons stay as they are.
    if (c.option1 >= 0) Option1[static_cast<size_t>(c.option1)]->setChecked(true);
    Option2[c.option2Kill ? 0 : 1]->setChecked(true);
    HScroll1->setValue(c.hScroll1);
    Text2->setText(c.text2);
    for (int i = 0; i <= 16; ++i) {
        QCheckBox* b = Check2[static_cast<size_t>(i)];
        const int value = c.check2[static_cast<size_t>(i)];
        // Tristate is on only for the value 2, so a user's click on any other box only toggles
        // between checked and unchecked.
        b->setTristate(value == 2);
        b->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    for (int j = 0; j < 16; ++j) Text1[static_cast<size_t>(j)]->setText(c.text1[static_cast<size_t>(j)]);
    // An out-of-range option3 selects the nearest button, e.g. 5 selects Option3(2).
    Option3[static_cast<size_t>(std::clamp(c.option3, 0, 2))]->setChecked(true);
    Option5[c.option5Random ? 1 : 0]->setChecked(true);
    Text6->setText(c.text6);
    Option6[c.option6 == 1 ? 1 : 0]->setChecked(true);
    HScroll2->setValue(c.hScroll2);
    Text7->setText(c.text7);
    Text3->setText(c.text3);
    Text4->setText(c.text4);
    Text11->setText(c.text11);
    Check1->setChecked(c.check1);
    // The list is refilled only when its count or its last line differs from c.list1. Appending
    // one line to 1000 changes the count, so the list is cleared and all 1001 lines are added.
    if (List1->count() != c.list1.size() ||
        (List1->count() > 0 && List1->item(List1->count() - 1)->text() != c.list1.last())) {
        List1->clear();
        List1->addItems(c.list1);
    }
    // Set after any refill, since clearing the list drops the current row.
    List1->setCurrentRow(c.list1Selected);
    Option4[c.option4Baoyou ? 0 : 1]->setChecked(true);
    for (int k = 0; k < 16; ++k) {
        Text5[static_cast<size_t>(k)]->setText(c.text5[static_cast<size_t>(k)]);
        Label5[static_cast<size_t>(k)]->setText(c.label5[static_cast<size_t>(k)]);
        Label4[static_cast<size_t>(k)]->setStyleSheet(label4StyleSheet(c.label4Colour[static_cast<size_t>(k)]));
    }
    Label6->setText(c.label6);
    chkAutApd->setChecked(c.chkAutApd);
    showing_ = false;
}

void frmGSGL::stopActivities()
{
    // Each of the three activities that is running is stopped; the others are left as they are.
    for (Activity a : {Activity::FreeSearch, Activity::PlanSearch, Activity::Tuning})
        if (engine_->isRunning(a)) engine_->setRunning(a, false);
}

void frmGSGL::closeEvent(QCloseEvent* event)
{
    // Stopped before the base class handles the close, so no activity runs on after the window is
    // closed.
    stopActivities();
    QDialog::closeEvent(event);
}

void frmGSGL::done(int result)
{
    // done() ends the dialog through accept or reject as well, so the activities stop on that path
    // too.
    stopActivities();
    QDialog::done(result);
}

}  // namespace search
