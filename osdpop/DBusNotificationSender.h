#pragma once

#include <QDBusConnection>

#include "osdpop/NotificationSender.h"

namespace osdpop {

// Notifications through org.freedesktop.Notifications on the session bus.
class DBusNotificationSender : public NotificationSender {
  public:
    explicit DBusNotificationSender(QDBusConnection bus = QDBusConnection::sessionBus())
        : bus_(std::move(bus)) {}

    std::optional<std::uint32_t> notify(const Notice& notice) override;

  private:
    QDBusConnection bus_;
};

}  // namespace osdpop
