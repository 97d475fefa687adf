#pragma once
// One row of table Lishi as the draw-record builder derives it: the sixteen attributes of each
// of the seven numbers in drawn order (L<i><x>) and with the regular numbers sorted (D<i><x>),
// and the twenty draw-level values. The work columns of evaluation are not part of it.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

#include "app/edition.h"

namespace history {

// The attribute letters, A to Q without O, in the order of their index 0..15.
inline constexpr char kShuxing[16] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H',
                                      'I', 'J', 'K', 'L', 'M', 'N', 'P', 'Q'};
// Index of an attribute letter in kShuxing, -1 for a letter that is none.
int shuxingIndex(char x);

struct LishiRecord {
    static constexpr int kAttributeColumns = 224;   // 7 numbers x 2 orders x 16 attributes
    static constexpr int kColumnCount = 244;        // and 20 draw-level columns

    // The value of every derived column, in the order of columnNames(). An empty value is a
    // column that could not be computed for this draw (stored as NULL).
    std::array<std::optional<int32_t>, kColumnCount> values{};

    // The column names in the order in which the builder sets them: for each position 1..7,
    // L A..L, D A..L, then L and D of N, M, P and Q; then SQQH, SQQW, SQHH, QQH, QHH, PH, PF,
    // PHW, PFW, ZH, ZF, ZHW, ZFW, ZFH, ZFHW, PFH, PFHW, SQHW, QHHW, QHW.
    static const QStringList& columnNames();
    // Index of a column name (case-insensitive as in SQL), -1 when the row has no such column.
    static int columnIndex(const QString& name);
    // Index of L<i><x> (sorted = false) or D<i><x> (sorted = true); i 1..7.
    static int attributeIndex(bool sorted, int i, char x);

    std::optional<int32_t> value(const QString& column) const;
    std::optional<int32_t> L(int i, char x) const { return values[attributeIndex(false, i, x)]; }
    std::optional<int32_t> D(int i, char x) const { return values[attributeIndex(true, i, x)]; }
    int32_t issue() const { return values[columnIndex(QStringLiteral("SQQH"))].value_or(0); }
};

// The writers of the history; the builder's variant depends on the writer and the edition.
enum class LishiWriterKind { Online, WholeFile, Newer, Typed, Backup };

// The draw-record builder. Reads the issue app::m1().lngQihao and the numbers
// app::m1().intLuoHaoma(1..7) and returns every derived column of the draw's row.
// Leaves behind in app::m1(): intShunHaoma (the sorted numbers), lngSxYear and strSxHaoma for
// the draw's zodiac year, and intSx for that year.
// Reads the settings and lookup tables of app::m1() and the edition app::m1().intBanben.
// It checks nothing: numbers outside 1..49 and short issues are derived as far as the rules
// go, and a column whose rule has no value for them is left empty.
LishiRecord BuildLishiRecord(LishiWriterKind writer);

}  // namespace history
