/*
 * The constructor fixes basePath_ inside a folder only the user can enter; when that fails,
 * basePath_ stays empty and every later call returns false. A starting process calls findRunning
 * or post to reach an existing instance, while the instance calls listen to take the lock and
 * serve the socket. Each connection goes from takeConnection to forwardMessages, which reads fixed
 * little-endian records and posts the accepted ones to the window. stopAnswering drops the server
 * but keeps the lock.
 */
#include "platform/qt/InstanceChannel.h"

#include <unistd.h>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <algorithm>
#include <string>

#include "platform/posix/DebugLog.h"
#include "platform/posix/InstanceLock.h"
#include "platform/posix/PrivateFolder.h"
#include "platform/qt/MessageWindow.h"

namespace platform {
namespace {

// Both the connect and the write wait at most this long, so an instance that does not answer
// delays a starting one by a bounded time.
constexpr int ConnectWaitMs = 500;
// One record as post writes it: a quint32 number, a quint64 wParam and a qint64 lParam, 20 bytes
// in all.
constexpr qint64 MessageBytes = 4 + 8 + 8;

// The runtime folder must be ours alone: whoever can write there could pose as the instance.
// Without $XDG_RUNTIME_DIR the fallback in /tmp is checked the same way, as anyone may have made
// it first.
QString privateRuntimeFolder(QString& problem) {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty()) {
        // The uid in the name gives each user a separate fallback, and ensure rejects it unless
        // this user owns it.
        base = QDir::tempPath() + QStringLiteral("/stormcrest-%1").arg(getuid());
        problem = QString::fromStdString(PrivateFolder::ensure(base.toStdString()));
        if (!problem.isEmpty()) return {};
    }
    const QString folder = base + QStringLiteral("/stormcrest");
    // The child folder needs its base to exist already, because ensure creates only the last
    // level.
    problem = QString::fromStdString(PrivateFolder::ensure(folder.toStdString()));
    return problem.isEmpty() ? folder : QString();
}

QString channelName(const QString& windowClass, const QString& title) {
    if (title.isEmpty()) return windowClass;
    // The title goes in as hex of its UTF-8, so no character of it reaches the path as itself: a
    // title "ab" with class "C" gives "C-6162".
    return windowClass + QLatin1Char('-') + QString::fromLatin1(title.toUtf8().toHex());
}

}  // namespace

InstanceChannel::InstanceChannel(const QString& windowClass, const QString& title) {
    const QString folder = privateRuntimeFolder(problem_);
    if (folder.isEmpty()) {
        DebugLog::write("single instance off: " + problem_.toStdString());
        return;
    }
    basePath_ = folder + QLatin1Char('/') + channelName(windowClass, title);
}

InstanceChannel::~InstanceChannel() = default;

void InstanceChannel::stopAnswering() {
    if (server_) server_->close();
    server_.reset();
}

bool InstanceChannel::findRunning() const {
    // Asking the socket leaves the lock alone: a probe that took the lock, however briefly,
    // could make a starting instance believe another one runs.
    if (basePath_.isEmpty() || lock_) return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    const bool answered = socket.waitForConnected(ConnectWaitMs);
    // abort drops the connection at once, without waiting for the other side.
    socket.abort();
    return answered;
}

bool InstanceChannel::post(std::uint32_t number, std::uintptr_t wParam,
                           std::intptr_t lParam) const {
    if (basePath_.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(ConnectWaitMs)) return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    // The byte order must match the one forwardMessages reads with.
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32{number} << quint64{wParam} << qint64{lParam};
    socket.write(message);
    const bool written = socket.waitForBytesWritten(ConnectWaitMs);
    socket.disconnectFromServer();
    return written;
}

bool InstanceChannel::listen(QObject* window, std::vector<std::uint32_t> accepted) {
    if (basePath_.isEmpty()) return false;
    auto lock = std::make_unique<InstanceLock>();
    // The lock lives at basePath_ plus ".lock", beside the socket.
    switch (lock->take((basePath_ + QStringLiteral(".lock")).toStdString())) {
        case InstanceLock::Outcome::Taken:
            break;
        case InstanceLock::Outcome::HeldElsewhere:
            problem_ = QStringLiteral("another instance holds the lock");
            return false;
        case InstanceLock::Outcome::Failed:
            problem_ = QString::fromStdString(lock->problem());
            return false;
    }
    // Holding the lock, any socket left behind is a dead instance's.
    QLocalServer::removeServer(socketPath());
    auto server = std::make_unique<QLocalServer>();
    // UserAccessOption limits connections on the socket to this user.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath())) {
        problem_ = socketPath() + QStringLiteral(": ") + server->errorString();
        return false;
    }
    window_ = window;
    accepted_ = std::move(accepted);
    connect(server.get(), &QLocalServer::newConnection, this, &InstanceChannel::takeConnection);
    // lock_ and server_ are stored only on success. On any earlier return the local lock is
    // destroyed, which closes its descriptor and lets go of the lock.
    lock_ = std::move(lock);
    server_ = std::move(server);
    return true;
}

void InstanceChannel::takeConnection() {
    // Drains every pending connection, as one signal can stand for several.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Each socket deletes itself once the other side disconnects, so none outlives its
        // connection.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket] { forwardMessages(socket); });
        // A short message may have arrived before the signal was connected.
        forwardMessages(socket);
    }
}

void InstanceChannel::forwardMessages(QLocalSocket* socket) {
    // A partial record stays buffered until a later readyRead brings the rest.
    while (socket->bytesAvailable() >= MessageBytes) {
        QDataStream in(socket);
        in.setByteOrder(QDataStream::LittleEndian);
        quint32 number = 0;
        quint64 wParam = 0;
        qint64 lParam = 0;
        in >> number >> wParam >> lParam;
        // The record's bytes are already read, so continue moves straight on to the next one.
        if (std::find(accepted_.begin(), accepted_.end(), number) == accepted_.end()) {
            DebugLog::write("instance channel: message " + std::to_string(number) + " dropped");
            continue;
        }
        MessageWindow::post(window_, number, static_cast<std::uintptr_t>(wParam),
                            static_cast<std::intptr_t>(lParam));
    }
}

}  // namespace platform
