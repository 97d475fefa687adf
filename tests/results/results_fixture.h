#pragma once
// A main window of an edition with the ranking windows' tables in its database, and helpers that
// set the tallies a calculation leaves and store draws for the comparison.
#include <QDir>
#include <QFile>

#include "app/databases.h"
#include "app/edition.h"
#include "app/lookup.h"
#include "app/mainwindow_fixture.h"
#include "app/module1.h"
#include "platform/flexgrid.h"
#include "results/frmerrarr.h"
#include "results/frmerrarrlei.h"
#include "results/result_windows.h"
#include "verify/history_cache.h"

class ResultsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        results::frmErrarr::bolFanxiang() = false;
        results::frmErrarrLei::bolFanxiang() = false;
        verify::forgetHistory();
    }
    void TearDown() override
    {
        verify::forgetHistory();
        MainWindowTest::TearDown();
    }

    static QString dbFile(app::Banben b) { return app::edition(b).dbFiles.first(); }

    // Column c of the grid's data rows, top to bottom.
    static QStringList column(const platform::FlexGrid& g, int c)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) out << g.textMatrix(r, c);
        return out;
    }
    static quint32 foreColor(platform::FlexGrid& g, int r, int c)
    {
        g.setRow(r);
        g.setCol(c);
        return g.cellForeColor();
    }

    // A kill verdict on number n (count times) and a keep verdict that excludes it.
    static void kill(int n, int count = 1)
    {
        app::Module1& m = app::m1();
        m.intETrrcount[size_t(n)] += int16_t(count);
        m.intErrcount[size_t(n)] += int16_t(count);
        m.lngETrrcountPer[size_t(n)] += 10 * count;
        m.lngErrcountPer[size_t(n)] += 10 * count;
    }

    // A draw with the given attribute columns of each ball: values[ball - 1] for L<ball><letter>.
    void addDrawValues(int issue, const std::map<char, std::array<int, 7>>& values)
    {
        platform::Database& db = app::dbFormula();
        QString cols = "SQQH, QQH", marks = "?, ?";
        QVariantList v{issue, issue + 1};
        for (const auto& [letter, balls] : values)
            for (int b = 1; b <= 7; ++b) {
                cols += QStringLiteral(", L%1%2").arg(b).arg(QLatin1Char(letter));
                marks += ", ?";
                v << balls[size_t(b - 1)];
            }
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Lishi (%1) VALUES (%2)").arg(cols, marks), v)) << db.lastError().toStdString();
    }
};
