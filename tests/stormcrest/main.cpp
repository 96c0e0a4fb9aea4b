// The program's windows under the offscreen platform, against emulators in a private runtime
// folder, with no system bus.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include "PrivateEmulatorFolder.h"

int main(int argc, char** argv) {
    const testsupport::PrivateEmulatorFolder emulators("stormcrest-tests");
    ::setenv("XDG_RUNTIME_DIR", emulators.string().c_str(), 1);
    // Qt keeps the file dialogs' last folder in the user's settings: not the real user's.
    ::setenv("XDG_CONFIG_HOME", (emulators.path() / "config").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
