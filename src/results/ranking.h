#pragma once
// The logic of the two ranking windows, without any widget: the tallies written into tables
// Errarr and ErrarrLei, the rows read back, their order, the statistics by exclusion count and
// the counts of the recent-draw comparison.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace app {
struct Module1;
}
namespace platform {
class Database;
}
namespace verify {
class History;
}

namespace results {

// One row of a ranking: a number of Errarr or a value of ErrarrLei. `fields` holds the columns in
// the order of the re-sort's select list (sort key position p is fields[p - 1]):
//   Errarr:    num, ETrrcount, Errcount, Trrcount, ETrrcountPer, ErrcountPer, TrrcountPer, KJ, ETrrKJ
//   ErrarrLei: num, ETrrcount, Errcount, Trrcount, KJ, ETrrKJ
// A Null column (KJ and ETrrKJ of a row that no comparison has counted yet) is empty.
struct RankRow {
    int num = 0;
    QString name;   // what column 1 shows: the number, or the value's name
    std::vector<std::optional<double>> fields;

    int etrr() const { return int(fields[1].value_or(0)); }
};

// Key positions of the two tables.
constexpr int kNumberFields = 9;
constexpr int kValueFields = 6;
constexpr int kNumberKj = 8, kNumberEtrrKj = 9;   // positions of KJ and ETrrKJ in Errarr's list
constexpr int kValueKj = 5, kValueEtrrKj = 6;     // ... and in ErrarrLei's

// Orders rows by key position p (1-based), ascending or descending; ties by num ascending. An
// empty field comes first in ascending order and last in descending order.
void sortRows(std::vector<RankRow>& rows, int p, bool descending);

// Key position of a click on ranking-grid column c, or 0 for a column without one (rank and
// verdict): columns 1..verdict-1 by themselves, columns after the verdict by column - 1.
int keyOfColumn(int c, int verdictColumn);

// One row of the statistics grid: an exclusion count, how many rows have it, and their names in
// ranking order.
struct StatRow {
    int count = 0;
    int rows = 0;
    QStringList names;
};
// The counts that occur, ascending, whatever the order of rows.
std::vector<StatRow> statistics(const std::vector<RankRow>& rows);
// A number as the statistics list it: two digits and one blank ("07 ").
QString statNumber(int n);

// ---- Errarr ----

// Writes the six number tallies of m into the rows num 1..49 of Errarr, in one transaction;
// num, KJ and ETrrKJ stay. On failure nothing changes and the reason is returned.
std::optional<QString> writeNumberTallies(platform::Database& db, const app::Module1& m);
// The 49 rows of Errarr; nothing, with the reason, when the table cannot be read or does not
// hold exactly the rows num 1..49.
std::optional<std::vector<RankRow>> readNumberRows(platform::Database& db, QString* error);

// ---- ErrarrLei ----

// One shown value of a category: its num in ErrarrLei, the index of its tallies and its name.
struct ValueSlot {
    int num = 0;
    int tallyIndex = 0;
    QString name;
};

// Empties ErrarrLei and writes one row per slot with the tallies of its index, in one
// transaction; KJ and ETrrKJ stay empty.
std::optional<QString> writeValueTallies(platform::Database& db, const std::vector<ValueSlot>& shown,
                                         const std::array<int16_t, 50>& etrr, const std::array<int16_t, 50>& err,
                                         const std::array<int16_t, 50>& trr);
// The rows of ErrarrLei in the given order ("ETrrcount", "Errcount" ...; ties by num), named by
// nameOf(num).
std::optional<std::vector<RankRow>> readValueRows(platform::Database& db, const QString& orderBy,
                                                  const std::function<QString(int num)>& nameOf, QString* error);

// ---- recent-draw comparison ----

// Which balls the comparison examines: Option6(0) 特码 (ball 7), (1) 平码 (balls 1..6), (2) 平特 (1..7).
enum class Balls { Special = 0, Regular = 1, All = 2 };

// N from the text of Text1: a whole number of at least 1, or nothing.
std::optional<int64_t> drawCount(const QString& text);

// Occurrences of the stored values of attribute `letter` among the examined balls of the n newest
// draws, by value 0..49 (a cell that is empty or outside 0..49 adds nothing; a counter stops at
// 32767). For 畜兽 (chushou) a ball adds to counter 0 when its zodiac value is that of 牛, 马, 羊,
// 鸡, 狗 or 猪 (intSx), else to counter 1.
std::array<int16_t, 50> countRecent(const verify::History& h, int64_t n, Balls balls, char letter, bool chushou,
                                    const app::Module1& m);

// The attribute letter a category's comparison counts, and the counter that holds the draws of
// the value stored under num (-1: none).
char comparisonLetter(int cat);
int comparisonCounter(int cat, int num, const app::Module1& m);

// Stores KJ (and, when withSum, ETrrKJ) per num in table (Errarr or ErrarrLei) in one
// transaction. Entries without a value are left alone.
struct KjWrite {
    int num = 0;
    int kj = 0;
    std::optional<int> etrrKj;
};
std::optional<QString> writeComparison(platform::Database& db, const QString& table, const std::vector<KjWrite>& rows);

}  // namespace results
