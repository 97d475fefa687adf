/*
 * Computes each formula's statistics over only the history rows before a given issue and writes
 * them with verify::writeAsOfThenStatistics. The entry points are layered: the flag overload loads
 * one category's formulas or all of them, the text overload parses the issue and checks that the
 * formula database is open, and the database overload reads the cached history, runs
 * asOfThenStatistics and writes. On the user-facing paths every failure ends in a single message
 * box from reportFailure.
 */
#include "calc/yansuan_tmp.h"

#include <QHash>

#include "app/databases.h"
#include "app/module1.h"
#include "platform/ui.h"
#include "verify/formula_engine.h"
#include "verify/gongshi_table.h"
#include "verify/history_cache.h"

namespace calc {

namespace {

bool reportFailure(const QString& error)
{
    platform::ui().messageBox(QStringLiteral("当时期数的公式统计没有算出，没有计算。\n\n%1").arg(error),
                              QStringLiteral("公式计算"), platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
    // Always false, so callers can return its result as their own failure.
    return false;
}

}  // namespace

AsOfThenRun asOfThenStatistics(const verify::History& history, const std::vector<verify::Formula>& formulas,
                               int32_t issue, const verify::Settings& settings)
{
    // The verifier is given history.rowsBefore(issue), so its row count and newest zodiac year
    // come from that prefix only.
    const verify::Verifier verifier(history, settings, history.rowsBefore(issue));
    AsOfThenRun run;
    run.rows = verifier.rowCount();
    run.zodiacYear = verifier.newestZodiacYear();
    // Programs are cached by expression text, so formulas that share a text compile once; a failed
    // compile is cached as empty as well.
    QHash<QString, std::optional<verify::Program>> programs;
    verify::Evaluation scratch;
    run.entries.reserve(formulas.size());
    for (const verify::Formula& f : formulas) {
        auto it = programs.find(f.gongshi);
        if (it == programs.end()) it = programs.insert(f.gongshi, verify::Program::compile(f.gongshi));
        // An expression that did not compile is passed to verify as a null program.
        const verify::Program* program = it->has_value() ? &**it : nullptr;
        // The readings the hit test compares are those of the prediction in every edition.
        run.entries.push_back(verify::Entry{f, verifier.verify(program, f, &scratch, false), std::nullopt});
    }
    return run;
}

bool YansuanTmp(QSqlDatabase db, const std::vector<verify::Formula>& formulas, std::optional<int32_t> issue,
                QString* error)
{
    if (!issue) {
        if (error) *error = QStringLiteral("no issue");
        return false;
    }
    QString why;
    const verify::History* history = verify::cachedHistory(db, &why);
    if (!history) {
        if (error) *error = why;
        return false;
    }
    const AsOfThenRun run = asOfThenStatistics(*history, formulas, *issue, verify::Settings::fromModule1());
    if (!verify::writeAsOfThenStatistics(db, run.entries, error)) return false;
    // Only Gongshi was written: the history in hand stays valid.
    verify::keepHistory(db);
    // With no rows before the issue, the zodiac state is left as it was.
    if (run.rows > 0) verify::leaveZodiacState(run.zodiacYear);
    return true;
}

bool YansuanTmp(const std::vector<verify::Formula>& formulas, const QString& text3)
{
    bool ok = false;
    // Surrounding blanks are ignored; any other text that is not a number is reported as an
    // invalid issue.
    const int32_t issue = text3.trimmed().toInt(&ok);
    QString error;
    if (!ok) {
        error = QStringLiteral("期数“%1”不是有效的期数。").arg(text3);
    } else if (!app::dbFormula().isOpen()) {
        error = QStringLiteral("数据库没有打开。");
    } else if (YansuanTmp(app::dbFormula().handle(), formulas, issue, &error)) {
        return true;
    }
    return reportFailure(error);
}

bool YansuanTmp(bool oneCategory, const QString& text3)
{
    // Preset so that a closed database reports this text.
    QString error = QStringLiteral("数据库没有打开。");
    std::optional<std::vector<verify::Formula>> formulas;
    if (app::dbFormula().isOpen()) {
        const std::vector<int> category{app::m1().intZhonglei};
        formulas = verify::loadFormulas(app::dbFormula().handle(), oneCategory ? &category : nullptr, &error);
    }
    if (formulas) return YansuanTmp(*formulas, text3);
    return reportFailure(error);
}

}  // namespace calc
