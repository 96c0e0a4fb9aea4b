#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace osdpop {

// One desktop notification as the pop-up sends it.
struct Notice {
    QString appName;
    std::uint32_t replacesId = 0;
    QString imagePath;
    QString summary;
    int expireTimeoutMs = 0;

    friend bool operator==(const Notice&, const Notice&) = default;
};

// Where notifications go; the id the notification service gave, none when no service answered.
class NotificationSender {
  public:
    virtual ~NotificationSender() = default;

    virtual std::optional<std::uint32_t> notify(const Notice& notice) = 0;
};

}  // namespace osdpop
