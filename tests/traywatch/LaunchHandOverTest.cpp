// The tray companion and the configuration program as the user runs them, against an emulator:
// a launch key starts its program once, whichever of the two handles it, while the configuration
// program is away, has just started or has just quit.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "RunningEmulator.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "client/InstanceNames.h"
#include "platform/posix/FileRegistry.h"
#include "suite/LaunchPathFile.h"

namespace {

class LaunchHandOver : public testing::Test {
  protected:
    LaunchHandOver() {
        environment.set("STORMCREST_USER_HIVE", (temp / "user").string());
        environment.set("STORMCREST_MACHINE_HIVE", (temp / "machine").string());
        // The per-user documents folder, used when the machine hive names none.
        environment.set("XDG_DATA_HOME", (temp / "data").string());
        temp.makePrivateFolders(temp / "docs");
        for (const char* output : {"traywatch", "stormcrest", "quit"}) {
            std::filesystem::create_directory(temp / output);
        }
        platform::FileRegistry::writeString(
            platform::Hive::Machine,
            u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
            u"Common Documents", (temp / "docs").u16string(), platform::CreateKey::Yes);
        // The key's program leaves a line for each time it is started.
        const std::filesystem::path tool = temp / "tool.sh";
        std::ofstream(tool) << "#!/bin/sh\necho started >> '" << starts().string() << "'\n";
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        suite::LaunchPathFile(temp / "docs" / "ZentorVyrel" / "LaunchPath.ini")
            .write(1, 0, tool.u16string());
    }

    std::filesystem::path starts() const { return temp / "starts"; }
    std::size_t startCount() const {
        std::ifstream lines(starts());
        std::size_t count = 0;
        for (std::string line; std::getline(lines, line);) ++count;
        return count;
    }
    static bool waitFor(const std::function<bool()>& condition) {
        return testsupport::waitUntil(condition, std::chrono::seconds(10),
                                      testsupport::sleepBriefly);
    }
    static bool configurationProgramAnswers() {
        return client::InstanceNames::ConfigurationProgram.channel().findRunning();
    }
    static bool trayCompanionAnswers() {
        return client::InstanceNames::TrayCompanion.channel().findRunning();
    }
    // Presses the launch key of profile 1, slot 0; the count of starts it made, once the other
    // program has had the time to make a second.
    std::size_t startsOfOnePress(const testsupport::RunningEmulator& keyboard) {
        std::filesystem::remove(starts());
        if (!keyboard.tell({"press-launch", "0xA6"})) return 0;
        waitFor([&] { return startCount() > 0; });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return startCount();
    }

    testsupport::TempFolder temp;
    testsupport::ScopedEnvironment environment;
};

}  // namespace

TEST_F(LaunchHandOver, ALaunchKeyStartsItsProgramOnceAsTheConfigurationProgramComesAndGoes) {
    testsupport::RunningEmulator keyboard("hand-over");
    testsupport::ChildProcess companion(TRAYWATCH_BINARY, {}, temp / "traywatch");
    ASSERT_TRUE(waitFor(trayCompanionAnswers)) << companion.standardError();

    EXPECT_EQ(startsOfOnePress(keyboard), 1u) << "configuration program absent";

    testsupport::ChildProcess program(STORMCREST_BINARY, {}, temp / "stormcrest");
    ASSERT_TRUE(waitFor(configurationProgramAnswers)) << program.standardError();
    // Once it answers, the companion leaves the key to it: it must be watching already.
    EXPECT_EQ(startsOfOnePress(keyboard), 1u) << "configuration program just started";

    const auto quit = testsupport::runToEnd(STORMCREST_BINARY, {"/q"}, temp / "quit");
    ASSERT_TRUE(waitFor([&] { return !program.running(); }));
    EXPECT_EQ(startsOfOnePress(keyboard), 1u) << "configuration program just quit";

    companion.stop(SIGTERM);
}
