// The program's windows on a real X server: a private Xvfb when one is on PATH, else the
// offscreen platform, where the cases that need the X server skip.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <QApplication>
#include <chrono>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "PrivateEmulatorFolder.h"
#include "platform/posix/DetachedSpawner.h"

int main(int argc, char** argv) {
    const testsupport::PrivateEmulatorFolder emulators("stormcrest-display-tests");
    ::setenv("XDG_RUNTIME_DIR", emulators.string().c_str(), 1);
    // Qt keeps the file dialogs' last folder in the user's settings: not the real user's.
    ::setenv("XDG_CONFIG_HOME", (emulators.path() / "config").c_str(), 1);
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket", 1);
    // No session bus either: the X11 platform would try one and leave its attempt behind.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/session_bus_socket", 1);
    std::unique_ptr<testsupport::ChildProcess> server;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (const auto xvfb = platform::DetachedSpawner::resolve("Xvfb")) {
        server = std::make_unique<testsupport::ChildProcess>(
            *xvfb,
            std::vector<std::string>{"-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                                     "1280x800x24"},
            emulators.string());
        if (const auto number = server->firstOutputLine(std::chrono::seconds(10))) {
            const std::string display = ":" + *number;
            ::setenv("DISPLAY", display.c_str(), 1);
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        }
    }
    int result = 0;
    {
        QApplication application(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (server) server->stop(SIGTERM);
    return result;
}
