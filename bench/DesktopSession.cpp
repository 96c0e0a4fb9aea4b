/*
 * Builds a private desktop session for a benchmark and leaves its settings in the environment, so
 * that programs started afterwards inherit them. The constructor starts the display first and the
 * bus second, and the destructor undoes them in reverse. The display is a fresh Xvfb when one can
 * be found; otherwise the session falls back to the DISPLAY already set, then to Qt's offscreen
 * platform, then to Wayland. description() reports which display was chosen and whether a bus came
 * up.
 */
#include "DesktopSession.h"

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <stdexcept>

#include "platform/posix/DetachedSpawner.h"

namespace bench {

DesktopSession::DesktopSession(const std::filesystem::path& outputFolder) {
    startDisplay(outputFolder);
    startBus();
}

// The bus is released before the X server is stopped.
DesktopSession::~DesktopSession() {
    bus_.reset();
    if (display_) display_->stop(SIGTERM);
}

void DesktopSession::startDisplay(const std::filesystem::path& folder) {
    if (const auto xvfb = platform::DetachedSpawner::resolve("Xvfb")) {
        display_ = std::make_unique<testsupport::ChildProcess>(
            *xvfb,
            std::vector<std::string>{"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen",
                                     "0", "1280x800x24"},
            folder);
        // With -displayfd 1, Xvfb prints its chosen display number on standard output; for
        // example, "99" becomes ":99". No line within 10 s means the display is given up.
        if (const auto number = display_->firstOutputLine(std::chrono::seconds(10))) {
            const std::string display = ":" + *number;
            ::setenv("DISPLAY", display.c_str(), 1);
            ::unsetenv("WAYLAND_DISPLAY");
            displayDescription_ = "Xvfb " + display;
            return;
        }
        display_->stop(SIGTERM);
        display_.reset();
    }
    if (const char* display = std::getenv("DISPLAY")) {
        displayDescription_ = std::string("DISPLAY ") + display;
    } else if (std::getenv("WAYLAND_DISPLAY") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        displayDescription_ = "offscreen";
    } else {
        displayDescription_ = "Wayland";
    }
}

void DesktopSession::startBus() {
    try {
        bus_ = std::make_unique<testsupport::PrivateBus>();
    } catch (const std::runtime_error&) {
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_->address().c_str(), 1);
}

std::string DesktopSession::description() const {
    return displayDescription_ + (bus_ ? ", with a session bus" : ", without a session bus");
}

}  // namespace bench
