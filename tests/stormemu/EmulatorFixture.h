#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "RunningEmulator.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "TestClient.h"

namespace stormemu::test {

using namespace testsupport;

using testsupport::Finished;
using testsupport::RunningEmulator;

// A private runtime folder for the emulators one test starts as child processes.
class EmulatorFixture : public ::testing::Test {
  protected:
    void SetUp() override { environment.set("STORMEMU_RUNTIME_DIR", runtime.string()); }

    // Starts `stormemu run ARGS`, without a log unless ARGS ask for one, and waits until its
    // socket answers.
    std::unique_ptr<RunningEmulator> start(const std::vector<std::string>& args = {},
                                           std::string_view name = "keyboard") {
        return std::make_unique<RunningEmulator>(
            RunningEmulator::Start{std::string(name), args, temp.path(), false});
    }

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
