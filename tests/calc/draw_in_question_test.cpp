// The draw a calculation reads and the zodiac year of the issue it predicts.
#include <gtest/gtest.h>

#include "app/lookup.h"
#include "app/module1.h"
#include "calc/draw_in_question.h"
#include "verify/fixture.h"

using calc::DrawStatus;

namespace {

// Draws 2007050, 2008001 .. 2008020 (the 2008 New Year falls after serial 16), 2009020 (after
// the 2009 New Year, serial 10).
verify::History history()
{
    verify::History h;
    auto add = [&h](int32_t issue) { fixture::setDraw(h, h.appendRow(), issue, {1, 2, 3, 4, 5, 6, 7}); };
    add(2007050);
    for (int s = 1; s <= 20; ++s) add(2008000 + s);
    add(2009020);
    return h;
}

}  // namespace

TEST(DrawInQuestion, PastIssueReadsTheDrawBeforeItWithTheIssuesYear)
{
    fixture::fillModule1(app::BanbenTema);
    const verify::History h = history();
    const struct {
        const char* text3;
        DrawStatus status;
        int row;
        int year;
    } cases[] = {
        {"2008016", DrawStatus::Ok, 15, 2007},   // last serial before the lunar New Year
        {"2008017", DrawStatus::Ok, 16, 2008},   // first after it
        {" 2009020 ", DrawStatus::Ok, 20, 2009},
        {"2007050", DrawStatus::NoDraw, -1, 2007},   // the first stored draw: nothing before it
        {"2008021", DrawStatus::BadIssue, -1, 0},    // not stored
        {"2006001", DrawStatus::BadIssue, -1, 0},
        {"2008x", DrawStatus::BadIssue, -1, 0},      // not a whole number
        {"2008001.0", DrawStatus::BadIssue, -1, 0},
        {"", DrawStatus::BadIssue, -1, 0},
    };
    for (const auto& c : cases) {
        for (int calcCase = 4; calcCase <= 7; ++calcCase) {
            const calc::DrawInQuestion d = calc::drawInQuestion(h, calcCase, QStringLiteral("2009021"), QString::fromUtf8(c.text3));
            EXPECT_EQ(d.status, c.status) << c.text3;
            if (c.status == DrawStatus::BadIssue) continue;
            EXPECT_EQ(d.row, c.row) << c.text3;
            EXPECT_EQ(d.zodiacYear, c.year) << c.text3;
            EXPECT_EQ(d.issue, QString::fromUtf8(c.text3).trimmed().toInt()) << c.text3;
        }
    }
}

TEST(DrawInQuestion, NextDrawReadsTheNewestDrawWithText1sYear)
{
    fixture::fillModule1(app::BanbenTema);
    const verify::History h = history();
    const struct {
        const char* text1;
        int year;
    } cases[] = {
        {"2009021", 2009},
        {"2008010", 2007},   // Text1 before the lunar New Year of its year
        {"abc", 2009},       // no whole number: the issue after the newest, 2009021
        {"2009021.5", 2009},
    };
    for (const auto& c : cases)
        for (int calcCase = 0; calcCase <= 3; ++calcCase) {
            const calc::DrawInQuestion d = calc::drawInQuestion(h, calcCase, QString::fromUtf8(c.text1), QStringLiteral("x"));
            EXPECT_EQ(d.status, DrawStatus::Ok) << c.text1;
            EXPECT_EQ(d.row, 21) << c.text1;
            EXPECT_EQ(d.issue, 2009021) << c.text1;
            EXPECT_EQ(d.zodiacYear, c.year) << c.text1;
        }

    // A history whose newest draw is the last before a New Year: the issue after it lies in the
    // old zodiac year too.
    verify::History before;
    fixture::setDraw(before, before.appendRow(), 2008015, {1, 2, 3, 4, 5, 6, 7});
    const calc::DrawInQuestion d = calc::drawInQuestion(before, 0, QString(), QString());
    EXPECT_EQ(d.issue, 2008016);
    EXPECT_EQ(d.zodiacYear, 2007);
}

TEST(DrawInQuestion, EmptyHistoryHasNoDrawForTheNextIssue)
{
    fixture::fillModule1(app::BanbenTema);
    app::m1().lngQihao = 2010001;
    const verify::History empty;
    const calc::DrawInQuestion next = calc::drawInQuestion(empty, 1, QStringLiteral("2010001"), QString());
    EXPECT_EQ(next.status, DrawStatus::NoDraw);
    EXPECT_EQ(next.zodiacYear, 2009);   // 2010's New Year entry is 19
    EXPECT_EQ(calc::drawInQuestion(empty, 5, QString(), QStringLiteral("2010001")).status, DrawStatus::BadIssue);
}
