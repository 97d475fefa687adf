#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <map>

#include "platform/http.h"

using namespace platform;

namespace {

// A small HTTP server on 127.0.0.1 that answers from a table of paths; it runs on the test's
// thread and is served by the event loop that the synchronous request runs.
class LocalServer {
public:
    enum Mode { Whole, Truncated, Silent, Unannounced };   // Unannounced: no Content-Length
    struct Route { int status = 200; QByteArray body; Mode mode = Whole; };

    LocalServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                auto* buffer = new QByteArray;
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    if (!buffer->contains("\r\n\r\n")) return;
                    const QByteArray path = buffer->split(' ').value(1);
                    buffer->clear();
                    answer(socket, path);
                });
            }
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QUrl url(const char* path) const { return QUrl(base() + QLatin1String(path)); }
    void route(const QByteArray& path, Route r) { routes_[path] = std::move(r); }
    const QList<QByteArray>& requested() const { return requested_; }

private:
    void answer(QTcpSocket* socket, const QByteArray& path)
    {
        requested_ << path;
        const auto it = routes_.find(path);
        const Route r = it != routes_.end() ? it->second : Route{404, "not here", Whole};
        if (r.mode == Silent) return;
        const qint64 announced = r.body.size() + (r.mode == Truncated ? 100 : 0);
        const QByteArray length =
            r.mode == Unannounced ? QByteArray() : "Content-Length: " + QByteArray::number(announced) + "\r\n";
        socket->write("HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n" + length +
                      "Connection: close\r\n\r\n" + r.body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QByteArray, Route> routes_;
    QList<QByteArray> requested_;
};

// A port on 127.0.0.1 where nothing listens.
QString refusedBase()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    ~EnvGuard() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

TEST(HttpGet, ReturnsTheBodyOfASuccessfulAnswer)
{
    LocalServer server;
    static const char raw[] = "2014001 01 02 03 04 05 06 07\r\n\xC6\xDA\0tail";
    const QByteArray body(raw, sizeof raw - 1);   // GBK bytes and a NUL come back unchanged
    server.route("/lhls/lhls.txt", {200, body});
    const HttpResult r = httpGet(server.url("/lhls/lhls.txt"));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.httpStatus, 200);
    EXPECT_EQ(r.body, body);
    EXPECT_TRUE(r.error.isEmpty());
}

TEST(HttpGet, FailuresAreNeverOk)
{
    LocalServer server;
    server.route("/gone", {404, QByteArray(5000, 'x')});
    server.route("/broken", {500, "oops"});
    server.route("/moved", {302, QByteArray(5000, 'm')});   // a redirect without a target
    server.route("/cut", {200, QByteArray(3000, 'y'), LocalServer::Truncated});
    server.route("/silent", {200, "", LocalServer::Silent});

    struct Case { const char* what; QUrl url; int status; };
    const Case cases[] = {
        {"404 with a long error page", server.url("/gone"), 404},
        {"server error", server.url("/broken"), 500},
        {"redirect that leads nowhere", server.url("/moved"), 302},
        {"answer shorter than announced", server.url("/cut"), 200},
        {"no answer within the time-out", server.url("/silent"), 0},
        {"connection refused", QUrl(refusedBase() + "/lhls/lhls.txt"), 0},
        {"not an http address", QUrl("file:///etc/hostname"), 0},
    };
    for (const Case& c : cases) {
        const HttpResult r = httpGet(c.url, 500);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        if (c.status) {
            EXPECT_EQ(r.httpStatus, c.status) << c.what;
        }
    }
}

TEST(UpdateServer, BaseAddressIsFixedUnlessTheEnvironmentOverridesIt)
{
    EnvGuard guard("FORMULA_UPDATE_SERVER");
    qunsetenv("FORMULA_UPDATE_SERVER");
    EXPECT_EQ(updateServerBase(), QStringLiteral("https://update.example.com"));
    EXPECT_EQ(updateServerUrl("/lhls/lhls.txt").toString(), QStringLiteral("https://update.example.com/lhls/lhls.txt"));

    LocalServer server;
    server.route("/lhgs/2014001%E6%9C%9F%E7%89%B9%E7%A0%81%E5%85%AC%E5%BC%8F.txt", {200, "formulas"});
    qputenv("FORMULA_UPDATE_SERVER", (server.base() + "/").toUtf8());
    EXPECT_EQ(updateServerBase(), server.base());

    const HttpResult r = httpGet(updateServerUrl(QStringLiteral("/lhgs/2014001期特码公式.txt")));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.body, QByteArray("formulas"));
    ASSERT_EQ(server.requested().size(), 1);
}

TEST(DownloadToFile, ReplacesTheTargetOnlyWithACompleteLongEnoughAnswer)
{
    LocalServer server;
    const QByteArray good = QByteArray(6401, 'a') + "\r\n\xB2\xE2";
    server.route("/good", {200, good});
    server.route("/exact", {200, QByteArray(6400, 'b')});
    server.route("/gone", {404, QByteArray(9000, 'c')});
    server.route("/cut", {200, QByteArray(9000, 'd'), LocalServer::Truncated});

    QTemporaryDir dir;
    const QString target = dir.filePath("lhls.txt");
    const QByteArray old("2014001 old draws\r\n");

    struct Case { const char* what; QUrl url; };
    const Case failing[] = {
        {"exactly the limit", server.url("/exact")},
        {"404", server.url("/gone")},
        {"truncated", server.url("/cut")},
        {"refused", QUrl(refusedBase() + "/lhls/lhls.txt")},
    };
    writeFile(target, old);
    for (const Case& c : failing) {
        const DownloadResult r = downloadToFile(c.url, target, 6400, 2000);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_EQ(readAll(target), old) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lhls.txt"}) << c.what;
    }
    EXPECT_EQ(downloadToFile(server.url("/exact"), target, 6400).bytes, 6400);

    const DownloadResult r = downloadToFile(server.url("/good"), target, 6400);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.bytes, good.size());
    EXPECT_EQ(readAll(target), good);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lhls.txt"});

    // A first download creates the file; a missing folder is a failure.
    const QString fresh = dir.filePath("2014001期特码公式.txt");
    EXPECT_TRUE(downloadToFile(server.url("/good"), fresh).ok);
    EXPECT_EQ(readAll(fresh), good);
    EXPECT_FALSE(downloadToFile(server.url("/good"), dir.filePath("missing/lhls.txt")).ok);
}

// An answer above the size limit is refused whether or not it announces its length, and
// replaces nothing; one at the limit is taken.
TEST(DownloadToFile, RefusesAnAnswerAboveTheSizeLimit)
{
    LocalServer server;
    const qint64 limit = 100000;
    server.route("/big", {200, QByteArray(limit + 1, 'a')});
    server.route("/bigsilent", {200, QByteArray(3 * limit, 'b'), LocalServer::Unannounced});
    server.route("/atlimit", {200, QByteArray(limit, 'c'), LocalServer::Unannounced});
    QTemporaryDir dir;
    const QString target = dir.filePath("lhls.txt");
    const QByteArray old("2014001 old draws\r\n");
    writeFile(target, old);
    for (const char* path : {"/big", "/bigsilent"}) {
        const DownloadResult r = downloadToFile(server.url(path), target, -1, 5000, limit);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_TRUE(r.error.contains(QString::number(limit))) << r.error.toStdString();
        EXPECT_EQ(readAll(target), old) << path;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lhls.txt"}) << path;
    }
    const DownloadResult r = downloadToFile(server.url("/atlimit"), target, -1, 5000, limit);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(readAll(target), QByteArray(limit, 'c'));
}

namespace {

// A server on 127.0.0.1 that answers every request with 1 GB of body, made block by block as the
// network takes it (never more than one block held), in one of four forms. It stops by itself
// when the client goes, when the gigabyte is out or after 20 seconds, and counts the bytes it
// handed to the network.
class FloodServer {
public:
    enum Form {
        NoLength,      // no Content-Length: the body ends when the connection does
        FalseLength,   // announces 1000 bytes, then sends a chunked body
        Chunked,       // chunked, no length
        Compressed,    // gzip of zeros (a thousand times the size unpacked), no length
    };
    static constexpr qint64 kTotal = qint64(1) << 30;
    static constexpr int kBlock = 64 * 1024;
    static constexpr int kDeadlineMs = 20000;

    explicit FloodServer(Form form) : form_(form)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kBlock);
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::bytesWritten, [this](qint64 n) { sent_ += n; });
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { pump(socket); });
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    if (started_ || !request_.contains("\r\n\r\n")) return;
                    started_ = true;
                    clock_.start();
                    socket->write(head());
                    pump(socket);
                });
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/lhls/lhls.txt").arg(server_.serverPort())); }
    qint64 sent() const { return sent_; }   // bytes taken by the network, headers included

private:
    QByteArray head() const
    {
        QByteArray h = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
        if (form_ == FalseLength) h += "Content-Length: 1000\r\n";
        if (form_ == FalseLength || form_ == Chunked) h += "Transfer-Encoding: chunked\r\n";
        if (form_ == Compressed) h += "Content-Encoding: gzip\r\n";
        h += "\r\n";
        if (form_ == Compressed) h += QByteArray::fromHex("1f8b0800000000000003");   // gzip header
        return h;
    }
    // One block of the body as sent.
    QByteArray block() const
    {
        static const QByteArray bytes(kBlock, 'x');
        if (form_ == Compressed) {
            // A raw deflate stream of 1 MB of zeros, ended by a full flush: it may follow itself.
            static const QByteArray megabyte = QByteArray::fromHex("ecc13101000000c2a0f54f6d085fa0") +
                                               QByteArray(1016, '\0') + QByteArray::fromHex("3e030000ffff");
            return megabyte;
        }
        if (form_ == NoLength) return bytes;
        return QByteArray::number(kBlock, 16) + "\r\n" + bytes + "\r\n";
    }
    void pump(QTcpSocket* socket)
    {
        if (!started_ || socket->state() != QAbstractSocket::ConnectedState) return;
        while (socket->bytesToWrite() < kBlock) {
            if (body_ >= kTotal || clock_.elapsed() > kDeadlineMs) {
                socket->disconnectFromHost();
                return;
            }
            const QByteArray b = block();
            socket->write(b);
            body_ += b.size();
        }
    }

    Form form_;
    QTcpServer server_;
    QByteArray request_;
    bool started_ = false;
    QElapsedTimer clock_;
    qint64 body_ = 0;
    qint64 sent_ = 0;
};

}  // namespace

// An answer far above the limit is cut once the bytes read pass it, whatever its form: at most
// the limit and one read buffer are ever taken from the network layer, which itself reads no
// further ahead than that buffer (the network's own socket buffers aside), and nothing is written.
TEST(DownloadToFile, AFloodIsCutAtTheLimitWhateverItsForm)
{
    const qint64 limit = 4 * 1024 * 1024;
    // What the two ends' socket buffers on the loopback may hold beyond what the client has
    // read; far below the tens of megabytes an unbounded reader takes in before it stops.
    const qint64 socketBuffers = 8 * 1024 * 1024;
    struct Case {
        const char* form;
        FloodServer::Form f;
    };
    const Case cases[] = {{"no length", FloodServer::NoLength},
                          {"false length", FloodServer::FalseLength},
                          {"chunked", FloodServer::Chunked},
                          {"compressed", FloodServer::Compressed}};
    QTemporaryDir dir;
    const QString target = dir.filePath("lhls.txt");
    const QByteArray old("2014001 old draws\r\n");
    writeFile(target, old);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        FloodServer server(c.f);
        const DownloadResult r = downloadToFile(server.url(), target, 6400, 20000, limit);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QString::number(limit))) << r.error.toStdString();
        EXPECT_GT(r.received, limit);
        EXPECT_LE(r.received, limit + kHttpReadBufferBytes);
        EXPECT_LE(server.sent(), limit + kHttpReadBufferBytes + socketBuffers);
        EXPECT_EQ(readAll(target), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lhls.txt"});
    }
}
