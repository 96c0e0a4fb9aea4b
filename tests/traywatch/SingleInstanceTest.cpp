#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ChildProcess.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "platform/qt/InstanceChannel.h"

namespace {

class TraywatchInstance : public testing::Test {
  protected:
    TraywatchInstance() {
        environment.set("STORMCREST_USER_HIVE", (temp / "user").string());
        environment.set("STORMCREST_MACHINE_HIVE", (temp / "machine").string());
    }

    static bool instanceRuns() {
        return platform::InstanceChannel(QStringLiteral("TApplication"),
                                         QStringLiteral("ZentorVyrelTrayicon"))
            .findRunning();
    }
    static bool waitFor(const std::function<bool()>& condition) {
        return testsupport::waitUntil(condition, std::chrono::seconds(10),
                                      testsupport::sleepBriefly);
    }

    testsupport::TempFolder temp;
    testsupport::ScopedEnvironment environment;
};

}  // namespace

TEST_F(TraywatchInstance, ASecondStartEndsAtOnceAndQuitEndsTheFirst) {
    testsupport::ChildProcess first(TRAYWATCH_BINARY, {}, temp.path());
    ASSERT_TRUE(waitFor(instanceRuns)) << first.standardError();

    const auto second = testsupport::runToEnd(TRAYWATCH_BINARY, {}, temp.path());
    EXPECT_EQ(second.exitCode, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(first.running());

    const auto quit = testsupport::runToEnd(TRAYWATCH_BINARY, {"/q"}, temp.path());
    EXPECT_EQ(quit.exitCode, 0);
    EXPECT_TRUE(waitFor([&] { return !first.running(); }));
    EXPECT_EQ(first.wait(), 0);
    // The "/q" start ended too, rather than taking the first one's place.
    EXPECT_FALSE(instanceRuns());
}
