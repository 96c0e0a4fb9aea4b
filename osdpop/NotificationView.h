#pragma once

#include <QString>
#include <cstdint>

#include "core/OsdView.h"
#include "osdpop/NotificationSender.h"
#include "osdpop/PopupPictures.h"

namespace osdpop {

// The pop-up as desktop notifications, where no window of its own can be placed: each picture
// replaces the one before, and the service takes it away after the pop-up's time.
class NotificationView : public stormcrest::core::OsdView {
  public:
    static constexpr int ExpireTimeoutMs = 2000;

    // Built-in pictures are written as files into extractFolder, since the service reads files.
    NotificationView(PopupPictures pictures, QString extractFolder, NotificationSender& sender);

    void show(stormcrest::core::OsdSign sign) override;
    // The service's own timeout takes the notification away.
    void hide() override {}

    static QString summaryOf(stormcrest::core::OsdSign sign);

  private:
    QString imagePath(stormcrest::core::OsdSign sign) const;

    PopupPictures pictures_;
    QString extractFolder_;
    NotificationSender& sender_;
    std::uint32_t shownId_ = 0;
};

}  // namespace osdpop
