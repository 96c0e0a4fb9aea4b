#include "platform/qt/SessionWatch.h"

#include <unistd.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include "core/Messages.h"
#include "platform/posix/DebugLog.h"
#include "platform/qt/MessageWindow.h"

namespace platform {
namespace {

const QString Service = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString SessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString ActiveProperty = QStringLiteral("Active");
constexpr int CallTimeoutMs = 5000;

void log(const QString& what) {
    DebugLog::write(("session watch: " + what).toStdString());
}

QDBusMessage managerCall(const QString& method, const QVariant& argument) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface, method);
    call << argument;
    return call;
}

// Our own process first; then the session the environment names; then logind's own guess.
std::vector<QDBusMessage> lookups() {
    std::vector<QDBusMessage> ways{managerCall(
        QStringLiteral("GetSessionByPID"), QVariant::fromValue(static_cast<quint32>(::getpid())))};
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (!id.isEmpty()) ways.push_back(managerCall(QStringLiteral("GetSession"), id));
    ways.push_back(managerCall(QStringLiteral("GetSession"), QStringLiteral("auto")));
    return ways;
}

QString describe(const QDBusMessage& call) {
    const QVariant argument = call.arguments().value(0);
    return call.member() + "(" + argument.toString() + ")";
}

}  // namespace

SessionWatch::SessionWatch(QObject* client, QObject* parent)
    : SessionWatch(QDBusConnection::systemBus(), client, parent) {}

SessionWatch::SessionWatch(QDBusConnection bus, QObject* client, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), client_(client) {
    if (!bus_.isConnected()) {
        giveUp("no system bus: " + bus_.lastError().message());
        return;
    }
    lookups_ = lookups();
    findNextWay();
}

template <typename Handler>
void SessionWatch::whenAnswered(const QDBusMessage& call, Handler handler) {
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [watcher, handler](QDBusPendingCallWatcher*) {
                watcher->deleteLater();
                handler(*watcher);
            });
}

void SessionWatch::findNextWay() {
    if (lookups_.empty()) {
        giveUp("no login session of ours found");
        return;
    }
    const QDBusMessage call = lookups_.front();
    lookups_.erase(lookups_.begin());
    whenAnswered(call, [this, how = describe(call)](const QDBusPendingCall& answer) {
        onFound(answer, how);
    });
}

void SessionWatch::onFound(const QDBusPendingCall& call, const QString& how) {
    const QDBusPendingReply<QDBusObjectPath> reply(call);
    if (reply.isError()) {
        log(how + " failed: " + reply.error().message());
        findNextWay();
        return;
    }
    watch(reply.value().path());
}

void SessionWatch::watch(const QString& session) {
    session_ = session;
    // Subscribed before the first read, so no change between the two goes unseen.
    if (!bus_.connect(Service, session_, PropertiesInterface, QStringLiteral("PropertiesChanged"),
                      this, SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)))) {
        giveUp("cannot watch " + session_ + ": " + bus_.lastError().message());
        return;
    }
    readActive(true);
}

void SessionWatch::readActive(bool initial) {
    QDBusMessage call = QDBusMessage::createMethodCall(Service, session_, PropertiesInterface,
                                                       QStringLiteral("Get"));
    call << SessionInterface << ActiveProperty;
    whenAnswered(
        call, [this, initial](const QDBusPendingCall& answer) { onActiveRead(answer, initial); });
}

void SessionWatch::onActiveRead(const QDBusPendingCall& call, bool initial) {
    const QDBusPendingReply<QDBusVariant> reply(call);
    const QVariant value = reply.isError() ? QVariant() : reply.value().variant();
    if (value.metaType().id() != QMetaType::Bool) {
        log("cannot read Active of " + session_ + ": " +
            (reply.isError() ? reply.error().message() : "not a boolean"));
    } else if (!initial) {
        apply(value.toBool());
    } else if (!changeSeen_) {
        active_ = value.toBool();  // a start while switched away is no change
    }
    if (initial) state_ = State::Watching;
}

void SessionWatch::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                       const QStringList& invalidated) {
    if (interface != SessionInterface) return;
    const auto active = changed.constFind(ActiveProperty);
    if (active != changed.constEnd() && active->metaType().id() == QMetaType::Bool) {
        changeSeen_ = true;
        apply(active->toBool());
    } else if (invalidated.contains(ActiveProperty)) {
        changeSeen_ = true;
        readActive(false);
    }
}

void SessionWatch::apply(bool active) {
    if (active == active_) return;
    active_ = active;
    const quint32 change = active ? messages::SessionConnected : messages::SessionDisconnected;
    Q_EMIT sessionChanged(change);
    if (client_) MessageWindow::post(client_, messages::SessionChangeMessage, change, 0);
}

void SessionWatch::giveUp(const QString& why) {
    log(why + "; going on as if the session stayed connected");
    state_ = State::Unavailable;
}

}  // namespace platform
