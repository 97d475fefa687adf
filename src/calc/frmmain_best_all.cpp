// The calculations of the best formulas of all categories: CalcNextBestAll (case 0, the next
// draw) and CalcVerifyBestAll (case 4, the issue typed in Text3).
#include <QLineEdit>

#include <optional>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "calc/best_all.h"
#include "calc/draw_in_question.h"
#include "calc/frmgscsarr.h"
#include "calc/sort_clause.h"
#include "calc/yansuan_tmp.h"
#include "platform/ui.h"
#include "results/result_windows.h"
#include "verify/history_cache.h"

namespace app {

namespace {

const QString kTitle = QStringLiteral("计算公式");

void tell(const QString& text)
{
    platform::ui().messageBox(text, kTitle, platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
}

// The six number tallies of 1..49 back to 0 (index 0 stands for no number and is left alone).
void clearNumberTallies(Module1& m)
{
    for (size_t n = 1; n <= 49; ++n) {
        m.intETrrcount[n] = m.intErrcount[n] = m.intTrrcount[n] = 0;
        m.lngETrrcountPer[n] = m.lngErrcountPer[n] = m.lngTrrcountPer[n] = 0;
    }
}

struct DrawInHand {
    const verify::History* history = nullptr;
    calc::DrawInQuestion draw;
};

// The history of the edition's database (平位: the position's) and the draw the run reads;
// nothing, after a message, when the history cannot be read or the issue to verify is not stored.
std::optional<DrawInHand> drawInHand(const frmMain& w, int calcCase)
{
    platform::Database& db = dbFormula();
    QString error = QStringLiteral("数据库没有打开。");
    DrawInHand out;
    out.history = db.isOpen() ? verify::cachedHistory(db.handle(), &error) : nullptr;
    if (!out.history) {
        tell(QStringLiteral("历史号码无法读取，没有计算。\n\n%1").arg(error));
        return std::nullopt;
    }
    out.draw = calc::drawInQuestion(*out.history, calcCase, w.Text1->text(), w.Text3->text());
    if (out.draw.status == calc::DrawStatus::BadIssue) {
        tell(QStringLiteral("历史号码中没有第“%1”期，无法验证。").arg(w.Text3->text()));
        return std::nullopt;
    }
    return out;
}

void runBestAll(frmMain& w, int calcCase)
{
    Module1& m = m1();
    const bool past = calc::isPastCase(calcCase);

    // The past issue's run clears before the sort dialog and names an issue it cannot verify
    // before asking for the sort choice; the next draw's run clears once the dialog is closed.
    if (past) {
        clearNumberTallies(m);
        if (!drawInHand(w, calcCase)) return;
    }
    const bool confirmed = calc::showSortDialog();
    if (!past) clearNumberTallies(m);
    if (!confirmed) return;

    // With DqjsSetup the past issue's run ranks by the figures as of that issue, on all three
    // keys; otherwise every key sorts on the current figures.
    const bool asOfThen = past && m.bolDqjsSetup;
    if (!calc::sortClause(asOfThen)) return;
    if (asOfThen && !calc::YansuanTmp(false, w.Text3->text())) return;

    const std::optional<DrawInHand> in = drawInHand(w, calcCase);
    if (!in) return;
    QString error;
    const auto formulas = calc::bestFormulaOrder(dbFormula().handle(), std::nullopt, asOfThen, &error);
    if (!formulas) {
        tell(QStringLiteral("公式无法读取，没有计算。\n\n%1").arg(error));
        return;
    }

    const calc::NumberSets sets(calc::NumberSetSettings::fromModule1(), in->draw.zodiacYear);
    const int row = in->draw.status == calc::DrawStatus::Ok ? in->draw.row : -1;
    const calc::BestAllResult r = calc::bestAll(*formulas, in->history, row, sets, m.intBaoliu);
    r.tally.store(m);
    if (r.zodiacTaken) m.lngSxYear = in->draw.zodiacYear;

    results::showNumberRanking(false);
}

}  // namespace

void frmMain::CalcNextBestAll() { runBestAll(*this, 0); }
void frmMain::CalcVerifyBestAll() { runBestAll(*this, 4); }

}  // namespace app
