/*
 * Builds and fills the parts of the screen that the two ranking windows share: the recent-draw
 * comparison frame, the two list buttons, the place of the ranking grid, and the contents of a
 * ranking grid and a statistics grid. Places are given in twips and divided by 15 into pixels, but
 * heights grow to the size hints of the controls' fonts. A query first passes through
 * comparisonInput, which checks the typed draw count and loads the history. After the query,
 * showComparisonColumns writes the counts into the grid that fillRankingGrid has already sized.
 * Each failure ends in a message box.
 */
#include "results/ranking_view.h"

#include <QFontMetrics>

#include <algorithm>

#include "grids/grid_layout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/databases.h"
#include "app/uifonts.h"
#include "platform/flexgrid.h"
#include "platform/ui.h"
#include "verify/history_cache.h"

namespace results {

namespace {
// Drops any fraction by converting to qint64, so 3.0 shows as "3"; an empty optional gives an
// empty cell.
QString fieldText(const std::optional<double>& v) { return v ? QString::number(qint64(*v)) : QString(); }
}  // namespace

// Integer division truncates each value separately: 1080 twips give 72 px, and 1095 give 73.
void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(left / 15, top / 15, width / 15, height / 15);
}

// Takes the larger of the contents top and the font height, so the caption stays in view even in a
// style whose contents rect begins above the caption text.
int belowCaption(const QGroupBox* frame) { return std::max(frame->contentsRect().top(), frame->fontMetrics().height()); }

// Option6[0] is tested first, then Option6[1]; any other state, including no button checked,
// counts as All.
Balls ComparisonFrame::balls() const
{
    if (Option6[0]->isChecked()) return Balls::Special;
    if (Option6[1]->isChecked()) return Balls::Regular;
    return Balls::All;
}

// Frame4's height is only known once its children are sized, so the frame itself is placed last,
// with its bottom on the parent's contents bottom.
ComparisonFrame makeComparisonFrame(QGroupBox* parent, int left)
{
    ComparisonFrame f;
    f.Frame4 = new QGroupBox(QStringLiteral("检索前期开奖"), parent);
    f.Frame4->setObjectName(QStringLiteral("Frame4"));
    f.Frame4->setFont(app::songti(9));

    f.Frame2_3 = new QGroupBox(QStringLiteral("检索类型"), f.Frame4);
    f.Frame2_3->setObjectName(QStringLiteral("Frame2_3"));
    f.Frame2_3->setFont(app::songti(9));
    const char* const captions[3] = {"特码", "平码", "平特"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(captions[i]), f.Frame2_3);
        o->setObjectName(QStringLiteral("Option6_%1").arg(i));
        o->setFont(app::songti(9));
        f.Option6[size_t(i)] = o;
    }
    // Starts on 特码, so balls() gives Special until the user chooses otherwise.
    f.Option6[0]->setChecked(true);
    // The option frame stands under Frame4's caption, its options one under the other under its own.
    const int optionHeight = f.Option6[0]->sizeHint().height();
    const int optionsTop = belowCaption(f.Frame2_3);
    for (int i = 0; i < 3; ++i)
        f.Option6[size_t(i)]->setGeometry(8, optionsTop + optionHeight * i, 735 / 15, optionHeight);
    const int typeTop = belowCaption(f.Frame4);
    // The three option rows plus a 3 px margin under the last one.
    const int typeHeight = optionsTop + 3 * optionHeight + 3;
    f.Frame2_3->setGeometry(0, typeTop, 975 / 15, typeHeight);

    f.Label1[1] = new QLabel(QStringLiteral("前"), f.Frame4);
    f.Label1[1]->setObjectName(QStringLiteral("Label1_1"));
    f.Label1[1]->setFont(app::songti(10.5));
    // The default of "3" is read by drawCount as three draws.
    f.Text1 = new QLineEdit(QStringLiteral("3"), f.Frame4);
    f.Text1->setObjectName(QStringLiteral("Text1"));
    f.Text1->setFont(app::songti(12));
    f.Label1[0] = new QLabel(QStringLiteral("期"), f.Frame4);
    f.Label1[0]->setObjectName(QStringLiteral("Label1_0"));
    f.Label1[0]->setFont(app::songti(10.5));
    f.Command3 = new QPushButton(QStringLiteral("查询(&S)"), f.Frame4);
    f.Command3->setObjectName(QStringLiteral("Command3"));
    f.Command3->setFont(app::songti(9));
    f.Command3->setAutoDefault(false);
    // The line 前 N 期 and the query button beside the option frame, in its upper and lower half.
    const int textHeight = std::max(375 / 15, f.Text1->sizeHint().height());
    const int labelHeight = f.Label1[1]->sizeHint().height();
    // The middle of the query line, 4 px under typeTop; the labels and the box are centred on it.
    // For example, typeTop 16 and textHeight 25 give lineMid 32 and a box top of 20.
    const int lineMid = typeTop + 4 + textHeight / 2;
    const int before = f.Label1[1]->sizeHint().width(), after = f.Label1[0]->sizeHint().width();
    f.Label1[1]->setGeometry(1080 / 15, lineMid - labelHeight / 2, before, labelHeight);
    f.Text1->setGeometry(1080 / 15 + before + 2, lineMid - textHeight / 2, 615 / 15, textHeight);
    f.Label1[0]->setGeometry(f.Text1->geometry().right() + 3, lineMid - labelHeight / 2, after, labelHeight);
    const int buttonHeight = std::max(375 / 15, f.Command3->sizeHint().height());
    // The button's bottom lines up with the bottom of the option frame beside it.
    f.Command3->setGeometry(1080 / 15, typeTop + typeHeight - buttonHeight, 1215 / 15, buttonHeight);

    const int height = typeTop + typeHeight + 3;
    // The frame is 2535 twips (169 px) wide, and its bottom sits on the last contents pixel of the
    // parent.
    f.Frame4->setGeometry(left / 15, parent->contentsRect().bottom() + 1 - height, 2535 / 15, height);
    return f;
}

// The grid's height runs down to 2 px above Frame4, so makeComparisonFrame must have placed Frame4
// before this is called.
void placeRankingGrid(platform::FlexGrid* grid, QGroupBox* frame, int left, int width, const ComparisonFrame& below)
{
    grid->setWrapHeadings(true);
    // The top is at least 240 twips (16 px), even when the caption is shorter.
    const int top = std::max(240 / 15, belowCaption(frame));
    grid->setGeometry(left / 15, top, width / 15, below.Frame4->y() - 2 - top);
}

std::optional<ComparisonInput> comparisonInput(const ComparisonFrame& f)
{
    // The count is checked before the history is loaded, so a bad count never touches the
    // database.
    const auto n = drawCount(f.Text1->text());
    if (!n) {
        reportBadDrawCount();
        return std::nullopt;
    }
    QString error;
    const verify::History* h = verify::cachedHistory(app::dbFormula().handle(), &error);
    if (!h) {
        reportTableFailure(QStringLiteral("Lishi"), error);
        return std::nullopt;
    }
    return ComparisonInput{*n, h};
}

void showComparisonColumns(platform::FlexGrid& g, const std::vector<RankRow>& rows, int first, int kjField,
                           std::optional<int> etrrKjField)
{
    // Setting the column count here also drops any columns beyond the one or two comparison
    // columns.
    g.setCols(first + (etrrKjField ? 2 : 1));
    g.setTextMatrix(0, first, QStringLiteral("前期开出次数"));
    if (etrrKjField) {
        g.setTextMatrix(0, first + 1, QStringLiteral("杀留值加开出次"));
        // The designed widths, widened where the grid's font needs more for the heading.
        const QFontMetrics fm(g.font());
        // Each width is the larger of the designed twips (1200 and 1300, i.e. 80 and about 87 px)
        // and the heading's pixel advance plus padding, times 15 to turn it into twips.
        for (int c : {first, first + 1})
            g.setColWidth(c, std::max(c == first ? 1200 : 1300,
                                      (fm.horizontalAdvance(g.textMatrix(0, c)) + grids::kCellPadding) * 15));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const RankRow& row = rows[i];
        const int r = int(i) + 1;
        // Rows beyond the grid's row count are skipped, so the grid must already hold rows + 1
        // rows, as fillRankingGrid leaves it.
        if (r >= g.rows()) break;
        g.setTextMatrix(r, first, fieldText(row.fields[size_t(kjField - 1)]));
        // The ETrrKJ cell is written only when a value is stored; an empty field leaves the cell
        // as it was.
        if (etrrKjField && row.fields[size_t(*etrrKjField - 1)])
            g.setTextMatrix(r, first + 1, fieldText(row.fields[size_t(*etrrKjField - 1)]));
    }
    g.setRow(g.rows() - 1);
    g.setCol(g.cols() - 1);
}

ListButtons makeListButtons(QGroupBox* parent, int left)
{
    ListButtons b;
    b.Command1 = new QPushButton(QStringLiteral("导出列表(&E)"), parent);
    b.Command1->setObjectName(QStringLiteral("Command1"));
    b.Command2 = new QPushButton(QStringLiteral("详细结果列表(&D)"), parent);
    b.Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* p : {b.Command1, b.Command2}) {
        p->setFont(app::songti(9));
        p->setAutoDefault(false);
    }
    const int height = std::max(495 / 15, b.Command1->sizeHint().height());
    const int bottom = parent->contentsRect().bottom() + 1;
    b.Command2->setGeometry(left / 15, bottom - height, 1695 / 15, height);
    b.Command1->setGeometry(left / 15, bottom - 2 * height - 2, 1695 / 15, height);
    return b;
}

void fillRankingGrid(platform::FlexGrid& grid, const std::vector<RankRow>& rows, const QStringList& headings,
                     const std::vector<int>& widths, int verdictColumn, bool fitHeadings)
{
    // Hidden while filling and shown again only if it was visible before the call.
    const bool hidden = grid.isHidden();
    grid.hide();
    const QFontMetrics fm(grid.font());
    for (size_t c = 0; c < widths.size(); ++c) {
        // A width of 0 stands for "no heading to fit", which keeps the designed width; otherwise
        // the pixel advance plus padding, turned into twips, can only widen the column.
        const int text = fitHeadings && int(c) < headings.size() ? fm.horizontalAdvance(headings[int(c)]) : 0;
        grid.setColWidth(int(c), std::max(widths[c], text > 0 ? (text + grids::kCellPadding) * 15 : 0));
    }
    for (int c = 0; c < headings.size() && c < grid.cols(); ++c) grid.setTextMatrix(0, c, headings[c]);
    grid.setRows(int(rows.size()) + 1);
    const int cols = grid.cols();
    for (size_t i = 0; i < rows.size(); ++i) {
        const RankRow& row = rows[i];
        const int r = int(i) + 1;
        // A row counts as excluded when its ETrrcount (fields[1]) is above 0; a missing value
        // counts as 0, so that row is kept.
        const bool excluded = row.etrr() > 0;
        grid.setTextMatrix(r, 0, QString::number(r));
        grid.setTextMatrix(r, 1, row.name);
        // Column c shows fields[c - 1], so column 2 shows ETrrcount; fields[0] (num) is not
        // repeated, because column 1 already shows the row's name.
        for (int c = 2; c < verdictColumn && c < cols; ++c) grid.setTextMatrix(r, c, fieldText(row.fields[size_t(c - 1)]));
        grid.setTextMatrix(r, verdictColumn, excluded ? QStringLiteral("滤杀") : QStringLiteral("保留"));
        // Columns after the verdict are shifted by one more: if the verdict stands at column 8,
        // column 9 shows fields[7] (KJ in Errarr's list). Fields past the end of the row give
        // empty cells.
        for (int c = verdictColumn + 1; c < cols; ++c) {
            const size_t f = size_t(c - 2);
            grid.setTextMatrix(r, c, f < row.fields.size() ? fieldText(row.fields[f]) : QString());
        }
        grid.setRow(r);
        // The foreground colour applies to the current cell, so each cell from column 0 through
        // the verdict column is made current in turn.
        for (int c = 0; c <= verdictColumn && c < cols; ++c) {
            grid.setCol(c);
            grid.setCellForeColor(excluded ? kExcluded : kKept);
        }
    }
    if (!hidden) grid.show();
}

void fillStatisticsGrid(platform::FlexGrid& grid, const std::vector<RankRow>& rows, bool numbers)
{
    const std::vector<StatRow> stats = statistics(rows);
    grid.setRows(int(stats.size()) + 1);
    grid.setTextMatrix(0, 0, QStringLiteral("杀次数"));
    grid.setTextMatrix(0, 1, QStringLiteral("个数"));
    grid.setTextMatrix(0, 2, numbers ? QStringLiteral("号码") : QStringLiteral("项目"));
    for (size_t k = 0; k < stats.size(); ++k) {
        const StatRow& s = stats[k];
        const int r = int(k) + 1;
        grid.setTextMatrix(r, 0, QString::number(s.count));
        grid.setTextMatrix(r, 1, QString::number(s.rows));
        QString first, rest;
        for (int j = 0; j < s.names.size(); ++j) {
            const QString item = numbers ? statNumber(s.names[j].toInt()) : s.names[j] + QLatin1Char(' ');
            (numbers && j >= 25 ? rest : first) += item;
        }
        grid.setTextMatrix(r, 2, first);
        grid.setRow(r);
        grid.setCol(2);
        grid.setCellAlignment(platform::FlexGrid::AlignLeftCenter);
        if (numbers && grid.cols() > 3) {
            grid.setTextMatrix(r, 3, rest);
            grid.setCol(3);
            grid.setCellAlignment(platform::FlexGrid::AlignLeftCenter);
        }
    }
    // Widths are in twips and are set after the contents, one per existing column, up to four.
    const int widths[4] = {1200, 1200, 8000, 8000};
    for (int c = 0; c < grid.cols() && c < 4; ++c) grid.setColWidth(c, widths[c]);
}

void reportTableFailure(const QString& table, const QString& reason)
{
    platform::ui().messageBox(QStringLiteral("无法读写杀留值表%1，排序列表不能显示。\n%2").arg(table, reason),
                              QStringLiteral("杀留值排序"), platform::MsgButtons::OkOnly,
                              platform::MsgIcon::Exclamation);
}

void reportBadDrawCount()
{
    platform::ui().messageBox(QStringLiteral("请输入要检索的期数（不小于1的整数）。"), QStringLiteral("检索前期开奖"),
                              platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
}

}  // namespace results
