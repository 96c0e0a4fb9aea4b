// The pop-up's windows under the offscreen platform, in a private runtime folder, with no
// system bus.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>

#include "PrivateEmulatorFolder.h"

int main(int argc, char** argv) {
    const testsupport::PrivateEmulatorFolder runtime("osdpop-tests");
    ::setenv("XDG_RUNTIME_DIR", runtime.string().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
