// The main window's handlers of the draw history: the typed entry, the online update, the history
// grid's mouse handling and pop-up menu, the deletion of the last draw, the two truncations with
// the rebuild (Dqzd) and the compaction (CompactDb), and the export to a text file. The import
// buttons are in frmmain_imports.cpp. Each handler reads its controls, calls the logic of this
// folder and refreshes the window.
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "formulas/xiazai.h"
#include "history/compaction.h"
#include "history/frmmain_refresh.h"
#include "history/history_commands.h"
#include "history/history_maintenance.h"
#include "history/lishi_table.h"
#include "history/typed_draw.h"
#include "platform/db.h"
#include "platform/flexgrid.h"
#include "platform/ui.h"

namespace app {

namespace {

// A key typed into one of the seven boxes releases the entry lock before the box takes the key,
// so the change that the key causes is handled.
class EntryKeyWatcher : public QObject {
public:
    explicit EntryKeyWatcher(frmMain& w) : QObject(&w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            // A character key, Backspace and Enter among them; not the focus keys.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
                w_.bolLuruSuo = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    frmMain& w_;
};

// Typing into a box always starts at its first digit: the box selects its two places whenever it
// gets the focus (by mouse, keyboard or code), and a click anywhere in it, also in a box that has
// the focus already, selects them instead of placing the cursor where the mouse is. The next
// digit then replaces the box's text from its first place.
class EntryBoxStart : public QObject {
public:
    explicit EntryBoxStart(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box) return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::FocusIn:
            // The box places its cursor on getting the focus; the selection is made after that.
            static_cast<QObject*>(box)->event(event);
            box->selectAll();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
            box->setFocus(Qt::MouseFocusReason);
            box->selectAll();
            return true;
        case QEvent::MouseMove:
            // No selection by dragging from a press the box never saw.
            if (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The typed draw of the seven boxes, stored at the change that completes box 7.
void storeTypedDraw(frmMain& w)
{
    std::array<QString, 8> boxes;
    for (int i = 1; i <= 7; ++i) boxes[static_cast<size_t>(i)] = w.MaskEdBox1[static_cast<size_t>(i)]->displayText();
    const history::TypedDrawResult r = history::storeTypedDraw(history::historyDatabases(), w.Text1->text(), boxes);
    if (r.outcome == history::TypedOutcome::Stored) {
        resetTypedEntry(w);
        refreshShownHistory(w);
        return;
    }
    // Nothing stored: the boxes keep what was typed, the focus goes where the fault is.
    platform::ui().messageBox(r.message, history::kTypedTitle, platform::MsgButtons::OkOnly,
                              platform::MsgIcon::Exclamation);
    QLineEdit* at = r.box >= 1 && r.box <= 7 ? w.MaskEdBox1[static_cast<size_t>(r.box)] : w.Text1;
    at->setFocus();
    at->selectAll();
}

// The Change event of MaskEdBox1(index): box 7 complete stores the draw; a regular box whose
// second digit is typed passes the focus on. Nothing while the entry lock is set.
void typedEntryChange(frmMain& w, int index)
{
    if (w.bolLuruSuo) return;
    if (index == 7) {
        if (history::boxComplete(w.MaskEdBox1[7]->displayText())) storeTypedDraw(w);
        return;
    }
    const QString shown = w.MaskEdBox1[static_cast<size_t>(index)]->displayText();
    if (shown.size() >= 2 && shown[1] != history::kPrompt) w.MaskEdBox1[static_cast<size_t>(index + 1)]->setFocus();
}

// Command21 "历史号文件在线更新(&O)".
void updateHistoryOnline(frmMain& w)
{
    history::onlineHistoryUpdate(history::historyDatabases(), history::newerDrawsReplaceHistory(m1().intBanben),
                                 [&w] { refreshHistory(w); });
}

// A mouse button released over the history grid: the issue of the current row is remembered for
// the truncation to a chosen issue, and the right button opens the history menu. A row without
// an issue (the heading row, an empty history) does nothing.
void historyGridMouseUp(frmMain& w, int button, int x, int y)
{
    platform::FlexGrid* g = w.MSFlexGrid1;
    g->setCol(0);
    const int r = g->row();
    if (r < 1 || r >= g->rows()) return;
    bool ok = false;
    const int issue = g->textMatrix(r, 0).trimmed().toInt(&ok);
    if (!ok) return;
    w.lngQihaoSel = issue;
    if (button == platform::FlexGrid::RightButton) w.mnuLsgl->popup(g->mapToGlobal(QPoint(x, y)));
}

// Command3 "删除最后历史号(&D)": the newest draw leaves every database, at once.
void deleteLastDraw(frmMain& w)
{
    const QList<QSqlDatabase> dbs = history::historyDatabases();
    const history::LishiDeleteResult r = history::deleteNewestDraw(dbs);
    if (!r.ok) {
        platform::ui().messageBox(QStringLiteral("最后一期历史号码没有删除：%1").arg(r.error), QStringLiteral("删除历史号码"),
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        return;
    }
    bool any = false;
    for (int32_t issue : r.deleted) any = any || issue != 0;
    // With an empty history the special-number edition still refreshes and puts the focus in the
    // first box; the other editions end here.
    if (!any && m1().intBanben != BanbenTema) return;
    w.rsLishi.open(dbFormula());
    w.QihaoXianshi();
    w.MSFlexGrid1->setVisible(false);
    w.AddHaoma();
    w.Yansuan();
    w.MSFlexGrid1->setVisible(true);
    w.MaskEdBox1[1]->setFocus();
}

// mnuDlzd and mnuEszhzd: the draws to keep go to the backup file, the history is rebuilt from it,
// and the special-number edition compacts its database.
void truncateHistory(frmMain& w, history::TruncateKind kind)
{
    if (!history::prepareTruncation(kind, dbFormula().handle(), w.lngQihaoSel)) return;
    w.Dqzd();
    if (m1().intBanben == BanbenTema) w.CompactDb();
}

// cmdLsdcTxt "历史号码导出文本文件(&X)": every row of the history grid into "更新至<next issue>期历史号码.txt",
// opened in the text editor.
void exportHistoryText(frmMain& w)
{
    platform::Ui& ui = platform::ui();
    const QString title = QStringLiteral("导出历史号码");
    if (w.rsLishi.empty()) {
        ui.messageBox(QStringLiteral("没有历史号码可以导出。"), title, platform::MsgButtons::OkOnly,
                      platform::MsgIcon::Information);
        return;
    }
    platform::FlexGrid* g = w.MSFlexGrid1;
    QList<std::array<QString, 8>> rows;
    for (int r = 1; r < g->rows(); ++r) {
        std::array<QString, 8> cells;
        for (int c = 0; c <= 7; ++c) cells[static_cast<size_t>(c)] = g->textMatrix(r, c);
        rows.append(cells);
    }
    QString why;
    const std::optional<QString> path = history::writeHistoryExport(rows, w.rsLishi.QQH.back(), &why);
    if (!path) {
        ui.messageBox(QStringLiteral("历史号码没有导出：%1").arg(why), title, platform::MsgButtons::OkOnly,
                      platform::MsgIcon::Exclamation);
        return;
    }
    formulas::DakaiJishiben(*path);
}

}  // namespace

void frmMain::wireHistory()
{
    connect(cmdRead, &QPushButton::clicked, this, [this] { cmdRead_Click(); });
    connect(cmdRdLst, &QPushButton::clicked, this, [this] { cmdRdLst_Click(); });
    connect(Command21, &QPushButton::clicked, this, [this] { updateHistoryOnline(*this); });
    connect(Command3, &QPushButton::clicked, this, [this] { deleteLastDraw(*this); });
    connect(cmdLsdcTxt, &QPushButton::clicked, this, [this] { exportHistoryText(*this); });

    auto* keys = new EntryKeyWatcher(*this);
    auto* start = new EntryBoxStart(this);
    for (int i = 1; i <= 7; ++i) {
        QLineEdit* box = MaskEdBox1[static_cast<size_t>(i)];
        box->installEventFilter(start);
        box->installEventFilter(keys);
        connect(box, &QLineEdit::textChanged, this, [this, i] { typedEntryChange(*this, i); });
    }

    connect(MSFlexGrid1, &platform::FlexGrid::mouseUp, this,
            [this](int button, int, int x, int y) { historyGridMouseUp(*this, button, x, y); });
    connect(mnuDlzd, &QAction::triggered, this, [this] { truncateHistory(*this, history::TruncateKind::UpToIssue); });
    connect(mnuEszhzd, &QAction::triggered, this, [this] { truncateHistory(*this, history::TruncateKind::LastCount); });
}

// Rebuild of table Lishi from the backup file "lsbf.txt": every kept draw is built afresh and the
// history of every database is replaced in one transaction each; then the window is refreshed. A
// backup file that cannot be read or holds something else than draws changes nothing.
void frmMain::Dqzd()
{
    platform::BusyCursor busy;
    const history::ImportResult r = history::rebuildFromBackup(history::historyDatabases());
    if (!r.ok) {
        busy.release();
        platform::ui().messageBox(QStringLiteral("历史号码没有重建，原有的历史号码没有改变。\n\n%1").arg(r.error),
                                  history::kTruncateTitle, platform::MsgButtons::OkOnly,
                                  platform::MsgIcon::Exclamation);
        return;
    }
    if (!r.added.isEmpty() && r.added.first() > 0) resetTypedEntry(*this);
    refreshHistory(*this);
}

// Compaction of the special-number edition's database "formula.mdb" through "formulaTmp.mdb".
// The database is open again afterwards, whatever happened.
void frmMain::CompactDb()
{
    if (m1().intBanben != BanbenTema) return;
    const history::CompactResult r = history::compactDatabase(dbFormula());
    if (!r.ok)
        platform::ui().messageBox(QStringLiteral("数据库没有压缩：%1").arg(r.error), QStringLiteral("压缩数据库"),
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
}

}  // namespace app
