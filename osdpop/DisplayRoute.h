#pragma once

#include <QByteArray>

namespace osdpop {

// How the pop-up reaches the screen in a session: a window where its place can be set, else a
// desktop notification. Under Wayland a window cannot place itself, so the X11 compatibility
// layer is used where it runs; without it the picture goes out as a notification.
class DisplayRoute {
  public:
    enum class Mode { Window, Notification };

    struct Session {
        QByteArray waylandDisplay;
        QByteArray display;
        QByteArray qpaPlatform;  // the user's own choice of Qt platform
    };

    Mode mode = Mode::Window;
    // The Qt platform to set before the application starts; empty to leave the choice as it is.
    QByteArray platform;

    static DisplayRoute choose(const Session& session);
    static Session current();

    friend bool operator==(const DisplayRoute&, const DisplayRoute&) = default;
};

}  // namespace osdpop
