#include "platform/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace platform {

namespace {
const char* const builtInServer = "https://update.example.com";
}

HttpResult httpGet(const QUrl& url, int timeoutMs, qint64 maxBytes)
{
    HttpResult result;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.error = QStringLiteral("not an http(s) address: %1").arg(url.toString());
        return result;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // The body as it is sent, never unpacked on the way: the bytes counted against the limit
    // are the bytes taken from the network, and a small answer cannot swell in memory.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = manager.get(request);
    // The network layer fetches no more than one buffer ahead of what has been read here.
    reply->setReadBufferSize(kHttpReadBufferBytes);

    bool timedOut = false;
    qint64 tooLong = -1;   // the length that passed maxBytes
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // Refuse an answer whose announced length or bytes read pass the limit, before it is held
    // whole. The body is read as it comes, one limit plus one byte at most.
    auto refuse = [&](qint64 length) {
        if (tooLong >= 0) return;
        tooLong = length;
        reply->abort();
    };
    auto readBody = [&] {
        if (tooLong >= 0 || !reply->isReadable()) return;
        const QByteArray part = reply->read(maxBytes + 1 - result.body.size());
        result.received += part.size();
        result.body += part;
        if (result.body.size() > maxBytes) refuse(result.body.size());
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > maxBytes) refuse(announced);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, readBody);
    if (!reply->isFinished()) {
        timer.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        timer.stop();
    }

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    readBody();   // what came with the end of the answer
    if (tooLong >= 0) {
        result.body.clear();
        result.error = QStringLiteral("answer of more than %1 bytes (%2 bytes or more)").arg(maxBytes).arg(tooLong);
    } else if (timedOut) {
        result.error = QStringLiteral("no complete answer within %1 ms").arg(timeoutMs);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (result.httpStatus < 200 || result.httpStatus > 299) {
        result.error = QStringLiteral("HTTP status %1").arg(result.httpStatus);
    } else {
        result.ok = true;
    }
    delete reply;
    return result;
}

QString updateServerBase()
{
    QString base = qEnvironmentVariable("FORMULA_UPDATE_SERVER").trimmed();
    if (base.isEmpty()) base = QString::fromLatin1(builtInServer);
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base;
}

QUrl updateServerUrl(const QString& pathAndName)
{
    QUrl url(updateServerBase());
    url.setPath(url.path(QUrl::FullyDecoded) + pathAndName, QUrl::DecodedMode);
    return url;
}

DownloadResult downloadToFile(const QUrl& url, const QString& targetPath, qint64 minBytes,
                              int timeoutMs, qint64 maxBytes)
{
    DownloadResult result;
    const HttpResult answer = httpGet(url, timeoutMs, maxBytes);
    result.bytes = answer.body.size();
    result.received = answer.received;
    result.httpStatus = answer.httpStatus;
    if (!answer.ok) {
        result.error = answer.error;
        return result;
    }
    if (minBytes >= 0 && result.bytes <= minBytes) {
        result.error = QStringLiteral("answer of %1 bytes, not more than %2").arg(result.bytes).arg(minBytes);
        return result;
    }

    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    if (file.write(answer.body) != answer.body.size() || !file.commit()) {
        result.error = file.errorString();
        return result;   // the temporary file is discarded; the target is untouched
    }
    result.ok = true;
    return result;
}

}  // namespace platform
