#include "DesktopSession.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

namespace bench {
namespace {

std::optional<std::filesystem::path> onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// The first line the child prints, or nothing when it ends or takes too long.
std::optional<std::string> firstLine(testsupport::ChildProcess& child) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string out = child.standardOutput();
        if (const auto end = out.find('\n'); end != std::string::npos) return out.substr(0, end);
        if (!child.running()) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

}  // namespace

DesktopSession::DesktopSession(const std::filesystem::path& runtimeFolder) {
    startDisplay(runtimeFolder);
    startBus(runtimeFolder);
}

DesktopSession::~DesktopSession() {
    if (bus_) bus_->stop(SIGTERM);
    if (display_) display_->stop(SIGTERM);
}

void DesktopSession::startDisplay(const std::filesystem::path& folder) {
    if (const auto xvfb = onPath("Xvfb")) {
        display_ = std::make_unique<testsupport::ChildProcess>(
            *xvfb,
            std::vector<std::string>{"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen",
                                     "0", "1280x800x24"},
            folder);
        if (const auto number = firstLine(*display_)) {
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

void DesktopSession::startBus(const std::filesystem::path& folder) {
    const auto daemon = onPath("dbus-daemon");
    if (!daemon) return;
    const std::string address = "unix:path=" + (folder / "bus").string();
    bus_ = std::make_unique<testsupport::ChildProcess>(
        *daemon,
        std::vector<std::string>{"--session", "--nofork", "--print-address",
                                 "--address=" + address},
        folder);
    if (!firstLine(*bus_)) {
        bus_->stop(SIGTERM);
        bus_.reset();
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

std::string DesktopSession::description() const {
    return displayDescription_ + (bus_ ? ", with a session bus" : ", without a session bus");
}

}  // namespace bench
