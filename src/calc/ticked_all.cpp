#include "calc/ticked_all.h"

#include <QHash>

#include <algorithm>
#include <QLineEdit>
#include <QPushButton>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "calc/draw_in_question.h"
#include "platform/ui.h"
#include "results/result_windows.h"
#include "verify/formula_engine.h"
#include "verify/gongshi_table.h"
#include "verify/history.h"
#include "verify/history_cache.h"
#include "verify/verification.h"

namespace calc {

std::optional<std::vector<int>> tickedAllCategories(bool option3Down, const app::Module1& m)
{
    if (!option3Down) return std::nullopt;
    std::vector<int> categories;
    if (m.intBanben == app::BanbenTema && m.bolDuoxuan) {
        for (int k = 0; k < 16; ++k)
            if (m.bolZhongleiXz[static_cast<size_t>(k)]) categories.push_back(k);
    } else {
        categories.push_back(m.intZhonglei);
    }
    return categories;
}

TickedAllRun tallyTickedAll(const verify::History& history, const std::vector<verify::Formula>& formulas, int row,
                            const std::vector<bool>& ticks, const NumberSets& sets)
{
    TickedAllRun run;
    const bool hasDraw = row >= 0 && row < history.rowCount();
    // One program per expression text: a library holds many formulas more than once.
    QHash<QString, std::optional<verify::Program>> programs;
    for (const verify::Formula& f : formulas) {
        if (f.idx < 0 || f.idx >= static_cast<int>(ticks.size()) || !ticks[static_cast<size_t>(f.idx)]) continue;
        ++run.tickedCount;
        if (f.maType < 0 || f.maType > 15) continue;
        if (f.maType == 1 || f.maType == 7) run.zodiacCategory = true;
        if (!hasDraw || f.gongshi.isNull()) continue;
        auto it = programs.find(f.gongshi);
        if (it == programs.end()) it = programs.insert(f.gongshi, verify::Program::compile(f.gongshi));
        if (!it->has_value()) continue;
        const auto set = sets.of(f.maType, (*it)->evaluateRow(history, row));
        if (!set) continue;
        run.tally.add(f.maType, f.bolKill.value_or(false), *set);
    }
    return run;
}

}  // namespace calc

namespace app {

namespace {

const QString kCalcTitle = QStringLiteral("计算公式");

void warn(const QString& text)
{
    platform::ui().messageBox(text, kCalcTitle, platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
}

// The run of both procedures: `calcCase` 2 predicts the next draw, 6 the issue of Text3.
void runTickedAll(frmMain& w, int calcCase)
{
    Module1& m = m1();
    m.lastCalcCase = static_cast<int16_t>(calcCase);
    platform::Database& db = dbFormula();

    const auto categories = calc::tickedAllCategories(w.Option3 && w.Option3->isChecked(), m);
    QString error;
    const auto formulas = db.isOpen() ? verify::loadFormulas(db.handle(), categories ? &*categories : nullptr, &error)
                                      : std::nullopt;
    if (!formulas) {
        warn(QStringLiteral("公式表无法读取，没有计算。\n%1").arg(error));
        return;
    }
    const verify::History* history = db.isOpen() ? verify::cachedHistory(db.handle(), &error) : nullptr;
    if (!history) {
        warn(QStringLiteral("历史记录无法读取，没有计算。\n%1").arg(error));
        return;
    }
    const calc::DrawInQuestion d = calc::drawInQuestion(*history, calcCase, w.Text1 ? w.Text1->text() : QString(),
                                                        w.Text3 ? w.Text3->text() : QString());
    if (d.status == calc::DrawStatus::BadIssue) {
        warn(QStringLiteral("“%1”不是历史记录中的期号，没有计算。").arg(w.Text3 ? w.Text3->text().trimmed() : QString()));
        return;
    }

    const calc::NumberSets sets(calc::NumberSetSettings::fromModule1(), d.zodiacYear);
    const calc::TickedAllRun run = calc::tallyTickedAll(*history, *formulas, d.row, m.bolGsXz(), sets);
    run.tally.store(m);
    if (run.zodiacCategory) m.lngSxYear = d.zodiacYear;
    if (!calc::isPastCase(calcCase)) m.intXxlbRows = static_cast<int16_t>(std::min(run.tickedCount, 32767));
    results::showNumberRanking(true);
}

}  // namespace

void frmMain::CalcNextTickedAll() { runTickedAll(*this, 2); }
void frmMain::CalcVerifyTickedAll() { runTickedAll(*this, 6); }

}  // namespace app
