#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <vector>

class QDBusPendingCall;

namespace platform {

// Tells when this process's login session is connected to the console (messages::SessionConnected)
// or disconnected from it (messages::SessionDisconnected), from logind's session `Active` property.
// Without a bus, logind or a session of ours it reports nothing, says why in the debug log, and
// the programs go on as if the session stayed connected.
class SessionWatch : public QObject {
    Q_OBJECT

  public:
    enum class State { Finding, Watching, Unavailable };

    // Watches on the system bus.
    explicit SessionWatch(QObject* client = nullptr, QObject* parent = nullptr);
    // bus: normally the system bus; client: when given, also gets each change posted as
    // messages::SessionChangeMessage with the change in wParam, as the programs consume it.
    SessionWatch(QDBusConnection bus, QObject* client, QObject* parent = nullptr);

    State state() const { return state_; }

  Q_SIGNALS:
    void sessionChanged(quint32 change);

  private Q_SLOTS:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated);

  private:
    void findNextWay();
    void onFound(const QDBusPendingCall& call, const QString& how);
    void watch(const QString& session);
    void readActive(bool initial);
    void onActiveRead(const QDBusPendingCall& call, bool initial);
    void apply(bool active);
    void giveUp(const QString& why);
    template <typename Handler>
    void whenAnswered(const QDBusMessage& call, Handler handler);

    QDBusConnection bus_;
    QPointer<QObject> client_;
    State state_ = State::Finding;
    std::vector<QDBusMessage> lookups_;
    QString session_;
    bool active_ = true;  // the programs start as if connected
    bool changeSeen_ = false;
};

}  // namespace platform
