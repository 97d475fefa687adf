#pragma once
// A small HTTP server on 127.0.0.1 for the update server's files: it answers from a table of
// (percent-decoded) paths, runs on the test's thread and is served by the event loop that the
// synchronous request runs. While it lives, the program asks it instead of the update server.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <map>

namespace libfix {

class LocalServer {
public:
    struct Route {
        int status = 200;
        QByteArray body;
    };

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
                    const QString path = QUrl::fromPercentEncoding(buffer->split(' ').value(1));
                    buffer->clear();
                    answer(socket, path);
                });
            }
        });
        previous_ = qgetenv("FORMULA_UPDATE_SERVER");
        qputenv("FORMULA_UPDATE_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()).toUtf8());
    }
    ~LocalServer()
    {
        if (previous_.isEmpty())
            qunsetenv("FORMULA_UPDATE_SERVER");
        else
            qputenv("FORMULA_UPDATE_SERVER", previous_);
    }

    void route(const QString& path, Route r) { routes_[path] = std::move(r); }
    const QStringList& requested() const { return requested_; }

private:
    void answer(QTcpSocket* socket, const QString& path)
    {
        requested_ << path;
        const auto it = routes_.find(path);
        const Route r = it != routes_.end() ? it->second : Route{404, QByteArray(3000, 'n')};
        socket->write("HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Length: " +
                      QByteArray::number(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QString, Route> routes_;
    QStringList requested_;
    QByteArray previous_;
};

}  // namespace libfix
