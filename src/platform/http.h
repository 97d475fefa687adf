#pragma once
// Reading files of the update server over HTTP, synchronously on the calling (user-interface)
// thread. User input is held back while a request runs, so no handler can start in between.
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace platform {

struct HttpResult {
    bool ok = false;          // a 2xx answer, complete, without a network error
    int httpStatus = 0;       // the answer's status code; 0 when no answer came
    QByteArray body;          // the answer's body (also of a failed answer, when there was one)
    qint64 received = 0;      // body bytes taken from the network, those of a refused answer too
    QString error;            // why it failed; empty when ok
};

constexpr int defaultHttpTimeoutMs = 30000;
// The longest answer taken from the update server, in bytes: far beyond the files it serves (a
// history file of some 130 KB, formula files of a few MB). A longer answer is refused as soon as
// its announced length or the bytes read pass the limit, before it is held whole.
constexpr qint64 kMaxDownloadBytes = 16 * 1024 * 1024;
// The most body bytes the network layer holds for a request before they are read: the body is
// read as it comes, so that no more than the limit plus this buffer is ever held, whatever the
// server sends (no length, a false length, chunked, compressed).
constexpr qint64 kHttpReadBufferBytes = 64 * 1024;

// GET url and wait for the whole answer, at most timeoutMs milliseconds in all, and at most
// maxBytes bytes of body (a longer answer fails, its body dropped, as soon as the bytes read pass
// the limit).
HttpResult httpGet(const QUrl& url, int timeoutMs = defaultHttpTimeoutMs, qint64 maxBytes = kMaxDownloadBytes);

// The update server's base address (GengxinDizhi): scheme and host, no trailing slash. The
// environment variable FORMULA_UPDATE_SERVER, when set, takes the place of the built-in address.
QString updateServerBase();

// The address of a file of the update server: the base address followed by pathAndName
// ("/lhls/lhls.txt"); Chinese characters of the name are sent percent-encoded as UTF-8.
QUrl updateServerUrl(const QString& pathAndName);

struct DownloadResult {
    bool ok = false;          // the target now holds exactly the answer's bytes
    qint64 bytes = 0;         // length of the answer's body (also when not stored)
    qint64 received = 0;      // body bytes taken from the network, those of a refused answer too
    int httpStatus = 0;
    QString error;            // why the target was not replaced; empty when ok
};

// Downloads url into targetPath: the body goes to a temporary file beside the target, which
// replaces the target only when the answer was a complete 2xx answer longer than minBytes bytes
// (minBytes < 0: any length) and not longer than maxBytes, and was written in full. Otherwise an
// existing target is left as it was, and no temporary file stays behind.
DownloadResult downloadToFile(const QUrl& url, const QString& targetPath, qint64 minBytes = -1,
                              int timeoutMs = defaultHttpTimeoutMs, qint64 maxBytes = kMaxDownloadBytes);

}  // namespace platform
