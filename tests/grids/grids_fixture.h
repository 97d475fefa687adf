#pragma once
// A main window on a temporary program folder with draws and formulas of the test's choosing.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>

#include <map>

#include "app/edition.h"
#include "app/mainwindow_fixture.h"
#include "grids/formula_grid.h"
#include "grids/grid_handlers.h"
#include "grids/grid_layout.h"
#include "platform/flexgrid.h"
#include "platform/launcher.h"

struct TestFormula {
    int idx;
    int maType;
    bool kill;
    std::optional<double> rate = std::nullopt;   // sglGsRate stored in the table (what the sort orders by)
    QString gongshi = QString();                  // the expression; L1A+idx when empty
};

class GridsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        platform::clearLaunchRequests();
    }
    void TearDown() override
    {
        platform::clearLaunchRequests();
        MainWindowTest::TearDown();
    }

    // The database file of the edition (平位: position 1).
    static QString dbFile(app::Banben b) { return app::edition(b).dbFiles.first(); }

    static QString expr(int idx) { return QStringLiteral("L1A+%1").arg(idx); }
    static QString chinese(int idx) { return QStringLiteral("平1码+%1").arg(idx); }

    void addFormulaRows(const QString& file, const std::vector<TestFormula>& formulas)
    {
        platform::Database db;
        ASSERT_TRUE(db.open(file));
        for (const TestFormula& f : formulas)
            ASSERT_TRUE(db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx, sglGsRate) "
                                "VALUES (?, ?, ?, ?, ?, ?)",
                                {f.maType, f.kill ? -1 : 0, f.gongshi.isEmpty() ? expr(f.idx) : f.gongshi, chinese(f.idx), f.idx,
                                 f.rate ? QVariant(*f.rate) : QVariant()}));
    }
    // The rates stored in the table by idx, as a verification would leave them (the sort orders by them).
    void storeRates(const QString& file, const std::map<int, double>& rates)
    {
        platform::Database db;
        ASSERT_TRUE(db.open(file));
        for (const auto& [idx, rate] : rates)
            ASSERT_TRUE(db.exec("UPDATE Gongshi SET sglGsRate = ? WHERE idx = ?", {rate, idx}));
    }
    void addPlainFormulas(const QString& file, int count, int maType = 0)
    {
        platform::Database db;
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(db.beginTransaction());
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)",
                                {maType, -1, expr(i), chinese(i), i}));
        ASSERT_TRUE(db.commit());
    }
    // A draw with the colour and element values of the number at `ball` (7: the special number).
    void addDrawWith(const QString& file, int issue, std::array<int, 7> numbers, int colour, int element, int ball = 7)
    {
        platform::Database db;
        ASSERT_TRUE(db.open(file));
        QVariantList v{issue, issue + 1};
        for (int n : numbers) v << n;
        v << colour << element;
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Lishi (SQQH, QQH, L1A, L2A, L3A, L4A, L5A, L6A, L7A, L%1C, L%1D) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(ball),
                            v));
    }
    void addDraws(const QString& file, int count, int firstIssue = 2020001)
    {
        platform::Database db;
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(db.beginTransaction());
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH, QQH, L1A, L2A, L3A, L4A, L5A, L6A, L7A, L7C, L7D) "
                                "VALUES (?, ?, 1, 2, 3, 4, 5, 6, ?, 0, 0)",
                                {firstIssue + i, firstIssue + i + 1, i % 49 + 1}));
        ASSERT_TRUE(db.commit());
    }

    // The texts of column c, rows 1..
    static QStringList column(const platform::FlexGrid& g, int c)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) out << g.textMatrix(r, c);
        return out;
    }
    static quint32 backColour(platform::FlexGrid& g, int r, int c)
    {
        g.setRow(r);
        g.setCol(c);
        return g.cellBackColor();
    }
    static quint32 foreColour(platform::FlexGrid& g, int r, int c)
    {
        g.setRow(r);
        g.setCol(c);
        return g.cellForeColor();
    }
    // Figures that tell the formula apart: rate as given, runs from idx.
    static verify::GsStat figuresOf(int idx, float rate)
    {
        verify::GsStat s;
        s.sglGsRate = rate;
        s.lngGsTrueSum = idx;
        s.lngYsTotal = 100;
        s.intGsErrCon = idx;
        s.intGsTrueCon = idx + 1;
        s.sglGsRatePer = rate / 2;
        s.sglGsErrConPer = float(idx);
        s.sglGsTrueConPer = 0;
        s.sglGsErrLstPer = 0;
        s.sglGsTrueLstPer = 0;
        return s;
    }
    // A column of the history grid: texts t<row> on the given colours.
    static std::vector<verify::HistoryCell> cells(const QString& prefix, const std::vector<uint32_t>& colours)
    {
        std::vector<verify::HistoryCell> out;
        for (size_t i = 0; i < colours.size(); ++i) out.push_back({prefix + QString::number(i + 1), colours[i]});
        return out;
    }
    // The formula shown in row r of the formula grid.
    static grids::FormulaRow shownFormula(int r) { return grids::gridsState().list.at(size_t(r - 1)); }
};
