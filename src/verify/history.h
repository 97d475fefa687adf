#pragma once
// The draw history as an in-memory column store: the draw columns of table Lishi, one flat array
// per column, rows in SQQH order. It is loaded once per history change and every formula is
// evaluated over it; the work columns of Lishi are not part of it (evaluation keeps its own).
#include <QSqlDatabase>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace verify {

// Column ids: the 20 draw-level columns in table order, then L1A..L7Q, then D1A..D7Q
// (16 attribute letters per number, A to Q without O).
enum DrawColumn : int {
    SQQH = 0, SQQW, SQHH, QQH, QHH, PH, PF, PHW, PFW, ZH, ZF, ZHW, ZFW, ZFH, ZFHW, PFH, PFHW,
    SQHW, QHHW, QHW,
    kDrawLevelColumns
};
constexpr int kAttributeLetters = 16;
constexpr int kColumnCount = kDrawLevelColumns + 2 * 7 * kAttributeLetters;   // 244

// The attribute letters in column order.
inline constexpr char kLetters[] = "ABCDEFGHIJKLMNPQ";

// Index of an attribute letter (A..Q without O) or -1.
int letterIndex(char letter);
// Id of column L<ball><letter> (sorted = false) or D<ball><letter> (sorted = true); ball 1..7.
int attributeColumn(int ball, char letter, bool sorted = false);
// Id of a draw column by name, its ASCII letters compared without regard to case (no other
// character stands for a letter); -1 when there is none.
int columnId(QStringView name);

// A value of a column: whole numbers; Null is kept apart.
constexpr int32_t kNullInt = INT32_MIN;

// Every column may be read this many values past its last row (the values there are Null), so
// that evaluation can work in whole blocks of rows.
constexpr int kColumnPadding = 256;

class History {
public:
    History() = default;
    explicit History(int rows);

    int rowCount() const { return rows_; }

    // Appends a row whose columns are all Null; returns its index.
    int appendRow();
    void setValue(int column, int row, std::optional<double> value);
    void setValue(QStringView column, int row, std::optional<double> value);
    std::optional<double> value(int column, int row) const;

    // The column as numbers (NaN = Null) and as whole numbers (kNullInt = Null, also for a
    // value that is not a whole number within the 32-bit range).
    const double* numbers(int column) const { return num_.data() + size_t(column) * size_t(cap_); }
    const int32_t* ints(int column) const { return int_.data() + size_t(column) * size_t(cap_); }

    // Number of leading rows whose issue lies before `issue`: the history as it stood then.
    int rowsBefore(int32_t issue) const;

    // Loads every draw of table Lishi ("SELECT * FROM Lishi ORDER BY SQQH"). On failure returns
    // nothing and says why in `error`.
    static std::optional<History> load(QSqlDatabase db, QString* error = nullptr);

private:
    void reserve(int rows);
    int rows_ = 0;
    int cap_ = 0;
    std::vector<double> num_;
    std::vector<int32_t> int_;
};

}  // namespace verify
