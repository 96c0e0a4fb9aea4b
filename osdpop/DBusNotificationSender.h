#pragma once

#include "osdpop/NotificationSender.h"

namespace osdpop {

// Notifications through org.freedesktop.Notifications on the session bus.
class DBusNotificationSender : public NotificationSender {
  public:
    std::optional<std::uint32_t> notify(const Notice& notice) override;
};

}  // namespace osdpop
