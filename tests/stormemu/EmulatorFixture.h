#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "TestClient.h"

namespace stormemu::test {

using namespace testsupport;

using testsupport::ChildProcess;
using testsupport::Finished;

// A private runtime folder for the emulators one test starts as child processes.
class EmulatorFixture : public ::testing::Test {
  protected:
    void SetUp() override { environment.set("STORMEMU_RUNTIME_DIR", runtime.string()); }

    // Starts `stormemu run ARGS` and waits until its socket answers.
    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& args = {},
                                        std::string_view name = "keyboard");
    // True once a connection to the emulator's socket succeeds; false if the child exits first.
    static bool waitUntilListening(ChildProcess& child, std::string_view name);

    Finished verb(const std::vector<std::string>& args) {
        return testsupport::runToEnd(STORMEMU_BINARY, args, temp.path());
    }
    std::filesystem::path socketPath(std::string_view name = "keyboard") const {
        return runtime / (std::string(name) + ".sock");
    }

    testsupport::TempFolder temp;
    std::filesystem::path runtime = temp / "run";
    testsupport::ScopedEnvironment environment;
};

}  // namespace stormemu::test
