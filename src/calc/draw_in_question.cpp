#include "calc/draw_in_question.h"

#include "app/lookup.h"
#include "app/module1.h"
#include "verify/history.h"

namespace calc {

namespace {

// The issue after the newest stored draw (its QQH; the issue plus one where that is missing).
int32_t issueAfterNewest(const verify::History& h)
{
    const int n = h.rowCount();
    if (n == 0) return app::m1().lngQihao;
    const int32_t next = h.ints(verify::QQH)[n - 1];
    if (next != verify::kNullInt) return next;
    return h.ints(verify::SQQH)[n - 1] + 1;
}

}  // namespace

DrawInQuestion drawInQuestion(const verify::History& history, int calcCase, const QString& text1,
                              const QString& text3)
{
    DrawInQuestion d;
    const int n = history.rowCount();
    if (!isPastCase(calcCase)) {
        d.issue = issueAfterNewest(history);
        // Text1 names the issue predicted; a text that is no whole number gives the issue after
        // the newest stored one.
        bool whole = false;
        const int32_t typed = text1.trimmed().toInt(&whole);
        d.zodiacYear = app::zodiacYear(whole ? typed : d.issue);
        if (n > 0) {
            d.status = DrawStatus::Ok;
            d.row = n - 1;
        }
        return d;
    }
    bool ok = false;
    const int32_t issue = text3.trimmed().toInt(&ok);
    const int r = ok ? history.rowsBefore(issue) : n;
    if (!ok || r >= n || history.ints(verify::SQQH)[r] != issue) {
        d.status = DrawStatus::BadIssue;
        return d;
    }
    d.issue = issue;
    d.zodiacYear = app::zodiacYear(issue);
    if (r > 0) {
        d.status = DrawStatus::Ok;
        d.row = r - 1;
    }
    return d;
}

}  // namespace calc
