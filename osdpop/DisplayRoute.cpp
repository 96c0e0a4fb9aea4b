#include "osdpop/DisplayRoute.h"

#include <QtGlobal>

namespace osdpop {

DisplayRoute DisplayRoute::choose(const Session& session) {
    const bool wayland = !session.waylandDisplay.isEmpty();
    const bool xwayland = wayland && !session.display.isEmpty();
    if (!session.qpaPlatform.isEmpty()) {
        // The user's platform stands; only a Wayland one cannot place the window.
        const bool userWayland = session.qpaPlatform.startsWith("wayland");
        return {userWayland ? Mode::Notification : Mode::Window, {}};
    }
    if (xwayland) return {Mode::Window, QByteArrayLiteral("xcb")};
    // Notifications need no window, so no platform plugin for Wayland either.
    if (wayland) return {Mode::Notification, QByteArrayLiteral("offscreen")};
    return {Mode::Window, {}};
}

DisplayRoute::Session DisplayRoute::current() {
    return {qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), qgetenv("QT_QPA_PLATFORM")};
}

}  // namespace osdpop
