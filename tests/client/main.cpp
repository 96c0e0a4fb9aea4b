// The driver's tests talk to emulators in a private runtime folder, and only to them.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "PrivateEmulatorFolder.h"

int main(int argc, char** argv) {
    const testsupport::PrivateEmulatorFolder emulators("client-tests");
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
