/*
 * A dialog with twenty bound boxes, a from/to pair for each of ten statistics (five per formula,
 * five as code averages, in two group boxes), used to untick formulas of the main formula grid.
 * Each show runs Form_Activate, which builds the rows from the grid's formula list and the kept
 * results and fills the boxes through proposeRanges over the ticked formulas. Command1 reads the
 * boxes back, lets applyRanges clear the ticks of formulas outside them, recolours column 0 of
 * MSFlexGrid2 and reports how many remain. kStatBoxes gives each statistic's two box indexes,
 * which also index Label1.
 */
#include "tools/frmgsguolv.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/forms.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "formulas/formula_ticks.h"
#include "grids/formula_grid.h"
#include "grids/formula_results.h"
#include "platform/colours.h"
#include "platform/flexgrid.h"
#include "platform/ui.h"
#include "tools/formula_filter.h"

namespace tools {

namespace {

constexpr quint32 kTickedColour = platform::kBlueMark;
// Ordered by statistic, stat = frame * 5 + k: entries 0..4 go in the first frame and 5..9 in the
// 码均 frame.
constexpr std::array<const char16_t*, kFilterStats> kRowWords{u"正确率", u"最大连错", u"最大连对", u"最后连错",
                                                              u"最后连对", u"码均正确率", u"码均最大连错",
                                                              u"码均最大连对", u"码均最后连错", u"码均最后连对"};

// The formulas of the formula grid's rows 1 .. intGsCount, each with the figures kept for it.
std::vector<FilterRow> viewRows()
{
    const std::vector<grids::FormulaRow>& list = grids::gridsState().list;
    // Capped by both intGsCount and the list's size, so the loop never reads past the list; a
    // count of 0 or less gives no rows.
    const int count = std::min<int>(app::m1().intGsCount, static_cast<int>(list.size()));
    std::vector<FilterRow> rows;
    rows.reserve(size_t(std::max(count, 0)));
    for (int r = 1; r <= count; ++r) {
        const grids::FormulaRow& f = list[size_t(r - 1)];
        const grids::FormulaResult* kept = grids::formulaResults().find(f);
        // A formula with no kept result, or one without stats, gets figuresOf(nullptr).
        rows.push_back({f.idx, figuresOf(kept && kept->stats ? &*kept->stats : nullptr)});
    }
    return rows;
}

}  // namespace

frmGSGuolv::frmGSGuolv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGSGuolv"));
    setWindowTitle(QStringLiteral("公式过滤设置窗口"));
    const QFont font = app::songti(10.5);

    auto* layout = new QVBoxLayout(this);
    for (int frame = 0; frame < 2; ++frame) {
        Frame1[size_t(frame)] = new QGroupBox(frame == 0 ? QStringLiteral("公式参数") : QStringLiteral("码均公式参数"), this);
        Frame1[size_t(frame)]->setObjectName(QStringLiteral("Frame1_%1").arg(frame));
        auto* grid = new QGridLayout(Frame1[size_t(frame)]);
        for (int k = 0; k < 5; ++k) {
            // For example frame 1 with k 2 is statistic 7.
            const int stat = frame * 5 + k;
            const StatBoxes& s = kStatBoxes[size_t(stat)];
            auto* name = new QLabel(QString::fromUtf16(kRowWords[size_t(stat)]), Frame1[size_t(frame)]);
            auto* to = new QLabel(QStringLiteral("到"), Frame1[size_t(frame)]);
            // Label1 is indexed like the boxes: the statistic's name at its from index and "到" at
            // its to index.
            Label1[size_t(s.from)] = name;
            Label1[size_t(s.to)] = to;
            for (int box : {s.from, s.to}) {
                auto* e = new QLineEdit(Frame1[size_t(frame)]);
                e->setObjectName(QStringLiteral("Text1_%1").arg(box));
                e->setFont(font);
                // Wide enough for a figure of seven significant digits below 1 (0.08333334).
                e->setFixedWidth(std::max(78, QFontMetrics(font).horizontalAdvance(QStringLiteral("0.00000000")) + 14));
                e->installEventFilter(this);
                Text1[size_t(box)] = e;
            }
            name->setFont(font);
            to->setFont(font);
            grid->addWidget(name, k, 0);
            grid->addWidget(Text1[size_t(s.from)], k, 1);
            grid->addWidget(to, k, 2);
            grid->addWidget(Text1[size_t(s.to)], k, 3);
        }
        layout->addWidget(Frame1[size_t(frame)]);
    }
    for (int i = 0; i < 20; ++i) Label1[size_t(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    Command1 = new QPushButton(QStringLiteral("确定(&K)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setMinimumSize(90, 30);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command1);
    layout->addLayout(bottom);
    const bool tema = app::m1().intBanben == app::BanbenTema;
    // At least the layout's preferred width; the Tema edition starts from 310, the others from
    // 318.
    resize(std::max(tema ? 310 : 318, sizeHint().width()), 437);

    connect(Command1, &QPushButton::clicked, this, &frmGSGuolv::Command1_Click);
}

frmGSGuolv* frmGSGuolv::instance()
{
    static QPointer<frmGSGuolv> slot;
    return app::formInstance(slot);
}

void frmGSGuolv::showEvent(QShowEvent* event)
{
    // The base handler runs first, then the boxes are refilled on every show.
    QDialog::showEvent(event);
    Form_Activate();
}

bool frmGSGuolv::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The box's whole text is selected, so that typing replaces the shown bound (after the
        // focus change, which would otherwise place the caret).
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->setSelection(0, 99); });
    }
    // Events are passed on to the base handler and not consumed here.
    return QDialog::eventFilter(watched, event);
}

void frmGSGuolv::Form_Activate()
{
    const std::vector<FilterRow> rows = viewRows();
    // Ranges are proposed from the figures of the ticked formulas.
    const BoxTexts boxes = proposeRanges(rows, [](int idx) { return formulas::isTicked(idx); });
    for (int i = 0; i < 20; ++i) Text1[size_t(i)]->setText(boxes[size_t(i)]);
    if (app::frmMain* w = app::mainWindow()) {
        platform::FlexGrid* g = w->MSFlexGrid2;
        // The grid's current cell moves to column 0 of the last formula row when there is one.
        g->setCol(0);
        if (!rows.empty()) g->setRow(static_cast<int>(rows.size()));
    }
}

void frmGSGuolv::Command1_Click()
{
    const std::vector<FilterRow> rows = viewRows();
    BoxTexts boxes;
    for (int i = 0; i < 20; ++i) boxes[size_t(i)] = Text1[size_t(i)]->text();
    // The untick callback only ever clears a tick; the return value is the count left for the
    // message.
    const int remaining = applyRanges(rows, boxes, [](int idx) { return formulas::isTicked(idx); },
                                      [](int idx) { formulas::setTicked(idx, false); });
    // The tick column of the rows walked, from the ticks.
    if (app::frmMain* w = app::mainWindow()) {
        platform::FlexGrid* g = w->MSFlexGrid2;
        g->setCol(0);
        // Grid row r shows formula r - 1, and the walk also stops at the grid's last row.
        for (size_t r = 1; r <= rows.size() && int(r) < g->rows(); ++r) {
            g->setRow(int(r));
            // Ticked rows are marked blue, the others get the button face colour.
            g->setCellBackColor(formulas::isTicked(rows[r - 1].idx) ? kTickedColour : platform::FlexGrid::kButtonFace);
        }
    }
    // The window is hidden before the result message is shown.
    hide();
    platform::ui().messageBox(remainingMessage(remaining), kFilterResultTitle, platform::MsgButtons::OkOnly,
                              platform::MsgIcon::None);
}

}  // namespace tools
