#pragma once

#include <gtest/gtest.h>

#include "ScopedEnvironment.h"
#include "TempFolder.h"

namespace testsupport {

// Points both hives at folders inside a temporary folder; the folders themselves do not exist
// yet, as on a freshly installed machine.
class RegistryHives : public ::testing::Test {
  protected:
    RegistryHives() {
        environment.set("STORMCREST_USER_HIVE", (temp / "user").string());
        environment.set("STORMCREST_MACHINE_HIVE", (temp / "machine").string());
        // The per-user documents folder, used when the machine hive names none.
        environment.set("XDG_DATA_HOME", (temp / "data").string());
        // Earlier versions of the store file stay in the test's folder.
        environment.set("XDG_STATE_HOME", (temp / "state").string());
    }

    std::filesystem::path userFile() const { return temp / "user" / "registry.ini"; }
    std::filesystem::path machineFile() const { return temp / "machine" / "registry.ini"; }
    void writeMachineHive(std::string_view text) const {
        std::filesystem::create_directories(temp / "machine");
        TempFolder::writeBytes(machineFile(), text);
    }

    TempFolder temp;
    ScopedEnvironment environment;
};

}  // namespace testsupport
