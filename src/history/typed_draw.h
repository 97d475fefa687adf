#pragma once
// The draw typed into the main window's seven masked boxes, as logic: reading the boxes, the
// checks that keep a mistyped draw out of the history, and the store into every database.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace history {

inline const QString kTypedTitle = QStringLiteral("输入历史号码");

// The prompt character of the boxes: an empty box shows "__".
inline constexpr QChar kPrompt = QLatin1Char('_');

// The issue typed in the issue box, converted as a Long: a whole number, or a decimal one rounded
// half to even, within 32 bits; nothing for any other text (the empty text included).
std::optional<int32_t> typedIssue(const QString& text);

// A box's text as it shows with its mask: "12", "5_", "__". Complete when it has two characters
// and neither is the prompt.
bool boxComplete(const QString& shown);
// The number a box holds: both digits, the first digit alone when only it is typed, or 0 when the
// text begins with the prompt (an empty box).
int16_t boxNumber(const QString& shown);

enum class TypedOutcome {
    Stored,    // the draw is in every database
    Invalid,   // the issue is no seven-digit issue, or a box is empty, out of range or repeats another
               // box; nothing stored
    Refused,   // the database refused the draw (its issue is stored already) or failed
};

struct TypedDrawResult {
    TypedOutcome outcome = TypedOutcome::Invalid;
    int box = 0;           // Invalid: the box at fault, 1..7, or 0 for the issue box
    int32_t issue = 0;     // the issue the draw was to be stored under
    QString message;       // what the user is told when nothing was stored
};

// Stores the draw of the seven boxes (boxes[1..7], as they show) under the issue typed in
// issueText, or under lngQihao (the next issue shown) when that is no number, into table Lishi of
// every database given, each in its own transaction, all or none. The draw is not stored when the
// issue has not seven digits, when a box is empty, holds a number outside 1 to 49 or the number of
// an earlier box, or when a database holds its issue already or fails. On success lngQihao and intLuoHaoma hold the stored draw and
// the builder's state is that of its zodiac year; otherwise the program-wide state is unchanged.
TypedDrawResult storeTypedDraw(const QList<QSqlDatabase>& dbs, const QString& issueText,
                               const std::array<QString, 8>& boxes);

}  // namespace history
