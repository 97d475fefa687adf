#pragma once
// Text files of the program: formula files, history files, the file of rejected formula lines,
// the exports. They are read as UTF-8 (with or without a byte order mark) or, when the bytes are
// not valid UTF-8, as GB18030 (files written on Chinese Windows systems); they are written as
// UTF-8 with CR LF after every line.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::textfile {

enum class Encoding { Utf8, Utf8Bom, Gb18030 };

// The largest text files the program reads. Each is far beyond real data and keeps a stray or
// hostile file from taking the memory and time of reading it whole: the real history file is
// some 200 KB (4 MB holds over 100,000 draws, more than a century of them), a formula library a
// few MB (16 MB holds many times the 32,767 formulas the library can number).
constexpr qint64 kMaxHistoryFileBytes = 4 * 1024 * 1024;
constexpr qint64 kMaxTextFileBytes = 16 * 1024 * 1024;

// The message for a file of `bytes` bytes above the limit of `maxBytes`.
QString tooLargeText(qint64 bytes, qint64 maxBytes);

// The text of a file's bytes, and the encoding it was read in.
QString decode(const QByteArray& bytes, Encoding* encoding = nullptr);

// Splits a text into lines at CR LF, LF or a lone CR. A line end after the last line gives no
// further (empty) line; an empty text has no lines.
QStringList splitLines(const QString& text);

// Reads a whole file as lines; nothing when the file cannot be opened or read, or is longer than
// maxBytes (error says why; a file above the limit is refused before it is read).
std::optional<QStringList> readLines(const QString& path, QString* error = nullptr,
                                     Encoding* encoding = nullptr, qint64 maxBytes = kMaxTextFileBytes);

// Writes the lines, each followed by CR LF, as UTF-8. The file is replaced only once every byte
// is written: a failure leaves the former file as it was.
bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);

}  // namespace platform::textfile
