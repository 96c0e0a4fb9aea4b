#include "osdpop/DBusNotificationSender.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace osdpop {
namespace {

Q_LOGGING_CATEGORY(notifications, "osdpop.notifications")

// Short: the picture is worthless once the moment has passed.
constexpr int CallTimeoutMs = 500;

}  // namespace

std::optional<std::uint32_t> DBusNotificationSender::notify(const Notice& notice) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    if (!notice.imagePath.isEmpty()) {
        hints.insert(QStringLiteral("image-path"),
                     QUrl::fromLocalFile(notice.imagePath).toString());
    }
    hints.insert(QStringLiteral("transient"), true);
    call << notice.appName << notice.replacesId << QString() << notice.summary << QString()
         << QStringList() << hints << notice.expireTimeoutMs;
    const QDBusReply<std::uint32_t> reply = bus_.call(call, QDBus::Block, CallTimeoutMs);
    if (!reply.isValid()) {
        qCDebug(notifications) << "no notification shown:" << reply.error().message();
        return std::nullopt;
    }
    return reply.value();
}

}  // namespace osdpop
