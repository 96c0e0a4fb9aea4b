#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

#include "ChildProcess.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "platform/qt/InstanceChannel.h"

namespace {

platform::InstanceChannel trayCompanionChannel() {
    return platform::InstanceChannel(QStringLiteral("TApplication"),
                                     QStringLiteral("ZentorVyrelTrayicon"));
}

// An instance found by one look that takes no further connection, as one that ended right after
// it was found: its socket queues a single connection and never accepts it.
class InstanceGoneAfterOneLook {
  public:
    InstanceGoneAfterOneLook() : path_(trayCompanionChannel().socketPath().toStdString()) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
        descriptor_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        listening_ = descriptor_ >= 0 &&
                     ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address),
                            sizeof(address)) == 0 &&
                     ::listen(descriptor_, 0) == 0;
    }
    ~InstanceGoneAfterOneLook() {
        if (descriptor_ >= 0) ::close(descriptor_);
        ::unlink(path_.c_str());
    }
    InstanceGoneAfterOneLook(const InstanceGoneAfterOneLook&) = delete;
    InstanceGoneAfterOneLook& operator=(const InstanceGoneAfterOneLook&) = delete;

    bool listening() const { return listening_; }

  private:
    std::string path_;
    int descriptor_ = -1;
    bool listening_ = false;
};

class TraywatchInstance : public testing::Test {
  protected:
    TraywatchInstance() {
        environment.set("STORMCREST_USER_HIVE", (temp / "user").string());
        environment.set("STORMCREST_MACHINE_HIVE", (temp / "machine").string());
        // The per-user documents folder, used when the machine hive names none.
        environment.set("XDG_DATA_HOME", (temp / "data").string());
    }

    static bool instanceRuns() { return trayCompanionChannel().findRunning(); }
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

// The instance a "/q" start found may end before the start could look again; the start then ends
// too rather than run in its place. A "/q" start that finds none runs as any start does.
TEST_F(TraywatchInstance, AQuitStartRunsOnlyWhenItFoundNoInstance) {
    struct Case {
        const char* what;
        bool instanceFound;
        bool runs;
    };
    const Case cases[] = {{"found, then gone", true, false}, {"none found", false, true}};
    for (const Case& c : cases) {
        std::optional<InstanceGoneAfterOneLook> found;
        if (c.instanceFound) {
            ASSERT_TRUE(found.emplace().listening()) << c.what;
        }
        testsupport::ChildProcess quit(TRAYWATCH_BINARY, {"/q"}, temp.path());
        if (c.runs) {
            EXPECT_TRUE(waitFor(instanceRuns)) << c.what << quit.standardError();
            EXPECT_TRUE(quit.running()) << c.what;
        } else {
            EXPECT_TRUE(waitFor([&] { return !quit.running(); })) << c.what;
        }
        if (quit.running()) quit.stop(SIGTERM);
        EXPECT_TRUE(waitFor([] { return !instanceRuns(); })) << c.what;
    }
}
