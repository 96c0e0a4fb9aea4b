// Every test program here talks to emulators in a private runtime folder, and only to them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>

#include <filesystem>
#include <string>
#include "PrivateEmulatorFolder.h"

int main(int argc, char** argv) {
    const testsupport::PrivateEmulatorFolder emulators("hidlink-tests");
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
