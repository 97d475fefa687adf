/*
 * Reads and writes the program's text files. readLines caps the bytes it reads, decode picks the
 * encoding (a BOM, then strict UTF-8, then GB18030), and splitLines breaks the text into lines.
 * writeLines encodes each line as UTF-8 followed by CR LF and writes through QSaveFile.
 */
#include "platform/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform::textfile {

namespace {
constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF", 3);

QByteArray encodeLine(const QString& line) { return line.toUtf8() + "\r\n"; }
}  // namespace

QString decode(const QByteArray& bytes, Encoding* encoding)
{
    if (bytes.startsWith(kUtf8Bom)) {
        if (encoding) *encoding = Encoding::Utf8Bom;
        return QString::fromUtf8(bytes.constData() + kUtf8Bom.size(), bytes.size() - kUtf8Bom.size());
    }
    // This is a one-shot decoder: any invalid UTF-8 sequence sets hasError() and sends the whole
    // byte array to GB18030.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        if (encoding) *encoding = Encoding::Utf8;
        return text;
    }
    QStringDecoder gb18030("GB18030");
    if (encoding) *encoding = Encoding::Gb18030;
    return gb18030(bytes);
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        // Example: "a\r\nb\rc\n" gives a, b, c; a CR LF pair counts as one line end, so no empty
        // line appears between them.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    // Text after the final line end becomes the last line; a trailing line end leaves start == n
    // and adds nothing.
    if (start < n) lines.append(text.mid(start));
    return lines;
}

QString tooLargeText(qint64 bytes, qint64 maxBytes)
{
    return QStringLiteral("文件有 %1 字节，超过了 %2 字节的上限").arg(bytes).arg(maxBytes);
}

std::optional<QStringList> readLines(const QString& path, QString* error, Encoding* encoding, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    if (file.size() > maxBytes) {
        if (error) *error = tooLargeText(file.size(), maxBytes);
        return std::nullopt;
    }
    // One byte more than the limit is asked for: a file whose size is not known beforehand (a
    // pipe, a device) is refused as soon as it passes the limit.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    // The extra byte asked for above shows up here as a size of maxBytes + 1.
    if (bytes.size() > maxBytes) {
        if (error) *error = QStringLiteral("文件超过了 %1 字节的上限").arg(maxBytes);
        return std::nullopt;
    }
    return splitLines(decode(bytes, encoding));
}

bool writeLines(const QString& path, const QStringList& lines, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    QByteArray bytes;
    for (const QString& line : lines) bytes += encodeLine(line);
    // A short write cancels the save, so the commit() below fails and the former file stays as it
    // was.
    if (file.write(bytes) != bytes.size()) file.cancelWriting();
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace platform::textfile
