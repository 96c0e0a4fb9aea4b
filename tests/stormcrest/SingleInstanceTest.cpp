/*
 * Runs the built program as child processes in the temp folder to check the single-instance
 * channel named TZnForm3. A first instance is waited for until the channel finds it running. A
 * second start with the case's arguments must then exit with code 0, and only some arguments end
 * the first instance. "/q" and "/quietly x" end it, while "/Q", " /q" and no arguments leave it
 * running. Other tests check that /q alone starts normally, that --help prints usage without
 * starting an instance, and that a garbage lock file still leaves one instance.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ChildProcess.h"
#include "ProgramFixture.h"
#include "WaitUntil.h"
#include "platform/qt/InstanceChannel.h"

namespace {

struct QuitCase {
    const char* name;
    std::vector<std::string> args;
    bool firstEnds;
};

class SingleInstance : public ProgramFixture, public testing::WithParamInterface<QuitCase> {
  public:
    static bool instanceRuns() { return platform::InstanceChannel("TZnForm3", "").findRunning(); }
    // Polls with sleepBriefly between checks for up to 10 seconds, as the program runs in another
    // process.
    static bool waitFor(const std::function<bool()>& condition) {
        return testsupport::waitUntil(condition, std::chrono::seconds(10),
                                      testsupport::sleepBriefly);
    }
};

}  // namespace

TEST_P(SingleInstance, SecondStartEndsAndOnlyTheSwitchEndsTheFirst) {
    const QuitCase& c = GetParam();
    testsupport::ChildProcess first(STORMCREST_BINARY, {}, temp.path());
    ASSERT_TRUE(waitFor(instanceRuns)) << first.running() << first.standardError();

    const auto second = testsupport::runToEnd(STORMCREST_BINARY, c.args, temp.path());

    EXPECT_EQ(second.exitCode, 0);
    if (c.firstEnds) {
        EXPECT_TRUE(waitFor([&] { return !first.running(); }));
        EXPECT_EQ(first.wait(), 0);
    } else {
        // A 300 ms grace period, then the first must still run; this only shows it did not end
        // within that time.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(first.running());
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, SingleInstance,
    testing::Values(QuitCase{"plain", {}, false}, QuitCase{"quit", {"/q"}, true},
                    QuitCase{"quitWithMore", {"/quietly", "x"}, true},
                    QuitCase{"capitalQ", {"/Q"}, false}, QuitCase{"leadingSpace", {" /q"}, false}),
    [](const testing::TestParamInfo<QuitCase>& param) { return param.param.name; });

TEST_F(ProgramFixture, QuitSwitchWithoutRunningInstanceStartsNormally) {
    testsupport::ChildProcess lone(STORMCREST_BINARY, {"/q"}, temp.path());
    // The result is not checked here; the two expectations below do the checking.
    testsupport::waitUntil([] { return platform::InstanceChannel("TZnForm3", "").findRunning(); },
                           std::chrono::seconds(10), testsupport::sleepBriefly);
    EXPECT_TRUE(lone.running());
    EXPECT_TRUE(platform::InstanceChannel("TZnForm3", "").findRunning());
}

TEST_F(ProgramFixture, HelpPrintsUsageAndStartsNothing) {
    const auto help = testsupport::runToEnd(STORMCREST_BINARY, {"--help"}, temp.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: stormcrest")) << help.out;
    EXPECT_FALSE(platform::InstanceChannel("TZnForm3", "").findRunning());
}

// A lock file left behind by a crash, whatever it holds, must not switch the single instance off.
TEST_F(ProgramFixture, GarbageLockFileKeepsTheSingleInstance) {
    // The lock folder under the runtime directory is created with owner-only permissions before
    // the lock file is written into it.
    const auto folder = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "stormcrest";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // The file holds arbitrary bytes, not anything a running instance would write.
    testsupport::TempFolder::writeBytes(folder / "TZnForm3.lock", "\x01garbage\n");
    testsupport::ChildProcess first(STORMCREST_BINARY, {}, temp.path());
    // Were the lock refused, the first would not listen and a second start would run on.
    ASSERT_TRUE(SingleInstance::waitFor(SingleInstance::instanceRuns)) << first.standardError();
    const auto second = testsupport::runToEnd(STORMCREST_BINARY, {}, temp.path());
    EXPECT_EQ(second.exitCode, 0);
    // The second start exited while the first kept running, so the channel still found the first
    // despite the stale file.
    EXPECT_TRUE(first.running());
}
