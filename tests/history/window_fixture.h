#pragma once
// A started main window for the history maintenance tests: draws put into every database of the
// edition as the import does, the window refreshed, and the typed entry driven by key presses.
#include <QApplication>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/mainwindow_fixture.h"
#include "history/history_commands.h"
#include "history/history_import.h"
#include "history/lishi_file.h"
#include "platform/flexgrid.h"

class HistoryWindowTest : public MainWindowTest {
protected:
    // The written line of a draw; numbers as the default pattern of the issue when not given.
    static QString drawLine(int issue, std::array<int16_t, 8> numbers)
    {
        return history::lishiLine(issue, numbers);
    }
    static std::array<int16_t, 8> pattern(int issue)
    {
        const int s = issue % 40;
        return {0, int16_t(s + 1), int16_t(s + 2), int16_t(s + 3), int16_t(s + 4), int16_t(s + 5), int16_t(s + 6),
                int16_t(s + 7)};
    }
    static QStringList drawLines(int first, int count)
    {
        QStringList lines;
        for (int i = 0; i < count; ++i) lines << drawLine(first + i, pattern(first + i));
        return lines;
    }

    // Starts the window of the edition, shown and active, with the draws of the lines stored.
    app::frmMain& startWith(app::Banben b, const QStringList& lines = {})
    {
        app::frmMain& w = start(b);
        if (!lines.isEmpty()) {
            const history::ImportResult r = history::importWholeHistory(history::historyDatabases(), lines);
            EXPECT_TRUE(r.ok) << r.error.toStdString();
            w.AddHaoma();
            w.QihaoXianshi();
        }
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.MaskEdBox1[1]->setFocus();
        return w;
    }

    // Types the characters one by one into whatever has the focus.
    static void type(const QString& keys)
    {
        for (QChar c : keys) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, c.toLatin1());
        }
    }

    // The issues stored in position p's database (the edition's one elsewhere), in issue order.
    static QList<int> storedIssues(int p = 1)
    {
        QList<int> out;
        if (auto q = app::dbFormulaAt(p).select("SELECT SQQH FROM Lishi ORDER BY SQQH"))
            while (q->next()) out << q->value(0).toInt();
        return out;
    }
    static QList<int> range(int first, int count)
    {
        QList<int> out;
        for (int i = 0; i < count; ++i) out << first + i;
        return out;
    }
};
