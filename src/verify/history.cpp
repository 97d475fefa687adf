/*
 * Holds the draw history as a column-major store. Each column has a slot per row, both as a double
 * (NaN for Null) and as a whole-number view (kNullInt when the value is not a whole int32). Column
 * ids come from a fixed layout: the draw-level columns first, then the attribute columns of the
 * seven balls, the L order before the D order. load() reads Lishi in SQQH order into this store,
 * mapping each field name once through columnId(). rowsBefore() relies on that order.
 */
#include "verify/history.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace verify {

namespace {

const char* const kDrawLevelNames[kDrawLevelColumns] = {
    "SQQH", "SQQW", "SQHH", "QQH", "QHH", "PH", "PF", "PHW", "PFW", "ZH",
    "ZF", "ZHW", "ZFW", "ZFH", "ZFHW", "PFH", "PFHW", "SQHW", "QHHW", "QHW"};

// Built once on first use. The id of each name is its index, so names()[attributeColumn(1, 'A',
// false)] is "L1A".
const std::array<QString, kColumnCount>& names()
{
    static const std::array<QString, kColumnCount> table = [] {
        std::array<QString, kColumnCount> t;
        for (int i = 0; i < kDrawLevelColumns; ++i) t[i] = QString::fromLatin1(kDrawLevelNames[i]);
        for (int order = 0; order < 2; ++order)
            for (int ball = 1; ball <= 7; ++ball)
                for (int l = 0; l < kAttributeLetters; ++l)
                    t[attributeColumn(ball, kLetters[l], order == 1)] =
                        QStringLiteral("%1%2%3").arg(order ? 'D' : 'L').arg(ball).arg(QChar(kLetters[l]));
        return t;
    }();
    return table;
}

int32_t toInt(double v)
{
    // Only whole values from the lowest int32 plus one up to the highest get an integer view. For
    // example 3.5 or NaN give kNullInt, and 7.0 gives 7.
    if (std::isnan(v) || v != std::trunc(v) || v < std::numeric_limits<int32_t>::min() + 1.0 ||
        v > std::numeric_limits<int32_t>::max())
        return kNullInt;
    return static_cast<int32_t>(v);
}

}  // namespace

int letterIndex(char letter)
{
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    for (int i = 0; i < kAttributeLetters; ++i)
        if (kLetters[i] == letter) return i;
    return -1;
}

int attributeColumn(int ball, char letter, bool sorted)
{
    const int l = letterIndex(letter);
    if (ball < 1 || ball > 7 || l < 0) return -1;
    // L1A maps to kDrawLevelColumns. The D order starts 7 * kAttributeLetters later, and each ball
    // spans kAttributeLetters ids. An unknown letter or a ball outside 1-7 gives -1.
    return kDrawLevelColumns + (sorted ? 7 * kAttributeLetters : 0) + (ball - 1) * kAttributeLetters + l;
}

namespace {

// Letters compared in ASCII alone: a character that Unicode folds onto a letter (U+017F long s onto
// s, U+212A Kelvin onto k) is not that letter.
bool sameAsciiName(QStringView a, QStringView b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

int columnId(QStringView name)
{
    const auto& t = names();
    // Attribute columns: a letter L or D, a digit 1-7, an attribute letter.
    if (name.size() == 3 && name[1] >= u'1' && name[1] <= u'7') {
        // Clearing bit 0x20 maps 'l' and 'd' onto 'L' and 'D'. Non-ASCII third characters are
        // refused before the char cast, which would cut them down.
        const char16_t o = name[0].unicode() & ~char16_t(0x20);
        if ((o == u'L' || o == u'D') && name[2].unicode() < 128)
            return attributeColumn(name[1].unicode() - '0', char(name[2].unicode()), o == u'D');
        return -1;
    }
    // Any other name is looked up among the draw-level names alone; a linear search without regard
    // to ASCII case.
    for (int i = 0; i < kDrawLevelColumns; ++i)
        if (sameAsciiName(name, t[i])) return i;
    return -1;
}

History::History(int rows)
{
    // The rows are Null, since reserve() fills fresh slots with NaN and kNullInt.
    reserve(rows);
    rows_ = rows;
}

void History::reserve(int rows)
{
    // Capacity always keeps kColumnPadding Null slots past the rows.
    if (rows + kColumnPadding <= cap_) return;
    // Doubling keeps repeated appendRow() calls amortised constant. For example cap_ 0 and rows 1
    // give 1 + kColumnPadding.
    const int cap = std::max(rows, 2 * cap_) + kColumnPadding;
    std::vector<double> num(size_t(cap) * kColumnCount, std::numeric_limits<double>::quiet_NaN());
    std::vector<int32_t> in(size_t(cap) * kColumnCount, kNullInt);
    for (int c = 0; c < kColumnCount; ++c) {
        // Only the first rows_ slots of each column move. Column c starts at c * cap in the new
        // buffers.
        std::copy_n(numbers(c), rows_, num.begin() + size_t(c) * cap);
        std::copy_n(ints(c), rows_, in.begin() + size_t(c) * cap);
    }
    num_.swap(num);
    int_.swap(in);
    cap_ = cap;
}

int History::appendRow()
{
    reserve(rows_ + 1);
    // Returns the new row's index. Its cells are Null because slots past rows_ are never written.
    return rows_++;
}

void History::setValue(int column, int row, std::optional<double> value)
{
    // Unknown columns and rows outside [0, rows_) are ignored, so a name that columnId() refuses
    // writes nothing.
    if (column < 0 || column >= kColumnCount || row < 0 || row >= rows_) return;
    const size_t at = size_t(column) * cap_ + row;
    num_[at] = value ? *value : std::numeric_limits<double>::quiet_NaN();
    int_[at] = value ? toInt(*value) : kNullInt;
}

void History::setValue(QStringView column, int row, std::optional<double> value)
{
    setValue(columnId(column), row, value);
}

std::optional<double> History::value(int column, int row) const
{
    if (column < 0 || column >= kColumnCount || row < 0 || row >= rows_) return std::nullopt;
    const double v = numbers(column)[row];
    if (std::isnan(v)) return std::nullopt;
    return v;
}

int History::rowsBefore(int32_t issue) const
{
    const int32_t* q = ints(SQQH);
    int n = 0;
    while (n < rows_ && q[n] != kNullInt && q[n] < issue) ++n;
    return n;
}

std::optional<History> History::load(QSqlDatabase db, QString* error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!db.isOpen() || !q.exec(QStringLiteral("SELECT * FROM Lishi ORDER BY SQQH"))) {
        if (error) *error = db.isOpen() ? q.lastError().text() : QStringLiteral("the database is not open");
        return std::nullopt;
    }
    const QSqlRecord rec = q.record();
    std::vector<std::pair<int, int>> fields;   // (field index, column id)
    // Fields whose names are no column are skipped, and the name lookup is done once rather than
    // per row.
    for (int f = 0; f < rec.count(); ++f) {
        const int id = columnId(rec.fieldName(f));
        if (id >= 0) fields.emplace_back(f, id);
    }
    History h;
    while (q.next()) {
        const int row = h.appendRow();
        for (auto [f, id] : fields) {
            const QVariant v = q.value(f);
            if (v.isNull()) continue;
            bool ok = false;
            const double d = v.toDouble(&ok);
            // Null and non-numeric values leave the cell Null.
            if (ok) h.setValue(id, row, d);
        }
    }
    // An error met while stepping through the rows discards the partial history.
    if (q.lastError().isValid()) {
        if (error) *error = q.lastError().text();
        return std::nullopt;
    }
    return h;
}

}  // namespace verify
