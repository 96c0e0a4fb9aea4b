#include "platform/qt/SessionWatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "EventLoopWait.h"
#include "PrivateBus.h"
#include "ScopedEnvironment.h"
#include "SessionRecorder.h"
#include "StandInLoginManager.h"
#include "StandInLoginSession.h"
#include "core/Messages.h"

namespace platformqt::test {

using namespace testsupport;
namespace {

using platform::SessionWatch;
using Changes = std::vector<std::uint32_t>;
constexpr std::uint32_t Connected = messages::SessionConnected;
constexpr std::uint32_t Disconnected = messages::SessionDisconnected;

const QString OurSession = QStringLiteral("/org/freedesktop/login1/session/_31");
const QString OtherSession = QStringLiteral("/org/freedesktop/login1/session/_32");

template <typename Condition>
bool waitUntil(Condition condition) {
    return testsupport::waitUntil(condition, std::chrono::seconds(20));
}

// Two connections to a private bus: one for the watch, one serving the stand-in login manager.
class SessionWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        environment_.set("XDG_SESSION_ID", std::nullopt);
        serviceBus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), "service"));
        watchBus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), "watch"));
        ASSERT_TRUE(serviceBus_->isConnected());
        ASSERT_TRUE(watchBus_->isConnected());
    }
    void TearDown() override {
        watch_.reset();
        ours_.reset();
        other_.reset();
        serviceBus_.reset();
        watchBus_.reset();
        QDBusConnection::disconnectFromBus("service");
        QDBusConnection::disconnectFromBus("watch");
    }

    void serveLogin(bool ourSessionActive) {
        ours_ = std::make_unique<StandInLoginSession>(*serviceBus_, OurSession, ourSessionActive);
        other_ = std::make_unique<StandInLoginSession>(*serviceBus_, OtherSession, true);
        serviceBus_->registerObject("/org/freedesktop/login1", &manager_,
                                    QDBusConnection::ExportAllSlots);
        ASSERT_TRUE(serviceBus_->registerService("org.freedesktop.login1"));
        serving_ = true;
    }

    // Starts the watch and waits until it has found its session or given up.
    SessionWatch::State startWatch() {
        watch_ = std::make_unique<SessionWatch>(*watchBus_, &client_);
        QObject::connect(watch_.get(), &SessionWatch::sessionChanged,
                         [this](quint32 change) { signalled_.push_back(change); });
        waitUntil([this] { return watch_->state() != SessionWatch::State::Finding; });
        return watch_->state();
    }

    // A round trip from the watch's connection through the service's: whatever the service
    // announced before it has reached the watch once the answer is back.
    void settle() {
        const QDBusMessage ping =
            serving_
                ? QDBusMessage::createMethodCall("org.freedesktop.login1", OurSession,
                                                 "org.freedesktop.DBus.Peer", "Ping")
                : QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                 "org.freedesktop.DBus.Peer", "Ping");
        QDBusPendingCallWatcher answer(watchBus_->asyncCall(ping));
        bool finished = false;
        QObject::connect(&answer, &QDBusPendingCallWatcher::finished,
                         [&finished] { finished = true; });
        ASSERT_TRUE(waitUntil([&finished] { return finished; }));
        QCoreApplication::processEvents();
    }

    // The changes seen both ways once `expected` have arrived, and nothing else has come.
    void expectChanges(const Changes& expected) {
        waitUntil([&] {
            return signalled_.size() >= expected.size() &&
                   client_.changes.size() >= expected.size();
        });
        settle();
        EXPECT_EQ(signalled_, expected);
        EXPECT_EQ(client_.changes, expected);
    }

    testsupport::ScopedEnvironment environment_;
    PrivateBus bus_;
    std::unique_ptr<QDBusConnection> serviceBus_;
    std::unique_ptr<QDBusConnection> watchBus_;
    StandInLoginManager manager_;
    std::unique_ptr<StandInLoginSession> ours_;
    std::unique_ptr<StandInLoginSession> other_;
    SessionRecorder client_{messages::SessionChangeMessage};
    std::unique_ptr<SessionWatch> watch_;
    Changes signalled_;
    bool serving_ = false;
};

enum class Step {
    Deactivate,
    Activate,
    DeactivateByInvalidating,
    ChangeIdleHint,
    ActiveOnAnotherInterface,
    OtherSessionDeactivates,
};

struct Scenario {
    const char* name;
    bool startsActive;
    std::vector<Step> steps;
    Changes expected;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

void perform(Step step, StandInLoginSession& ours, StandInLoginSession& other) {
    const QString active = QStringLiteral("Active");
    switch (step) {
        case Step::Deactivate:
        case Step::Activate:
            ours.setActive(step == Step::Activate);
            ours.announce(StandInLoginSession::Interface, {{active, ours.active()}}, {});
            break;
        case Step::DeactivateByInvalidating:
            ours.setActive(false);
            ours.announce(StandInLoginSession::Interface, {}, {active});
            break;
        case Step::ChangeIdleHint:
            ours.setIdleHint(!ours.idleHint());
            ours.announce(StandInLoginSession::Interface,
                          {{QStringLiteral("IdleHint"), ours.idleHint()}}, {});
            break;
        case Step::ActiveOnAnotherInterface:
            ours.announce(QStringLiteral("org.freedesktop.login1.Seat"), {{active, !ours.active()}},
                          {});
            break;
        case Step::OtherSessionDeactivates:
            other.setActive(false);
            other.announce(StandInLoginSession::Interface, {{active, false}}, {});
            break;
    }
}

std::string nameOf(const char* name) {
    std::string identifier(name);
    for (char& c : identifier) {
        if (c == ' ' || c == '\'') c = '_';
    }
    return identifier;
}

class SessionScenarioTest : public SessionWatchTest,
                            public ::testing::WithParamInterface<Scenario> {};

TEST_P(SessionScenarioTest, ReportsTheActiveChangesOfItsOwnSessionOnly) {
    const Scenario& scenario = GetParam();
    serveLogin(scenario.startsActive);
    manager_.sessionsByProcess = {{static_cast<quint32>(::getpid()), OurSession}};
    ASSERT_EQ(startWatch(), SessionWatch::State::Watching);
    for (const Step step : scenario.steps) perform(step, *ours_, *other_);
    expectChanges(scenario.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, SessionScenarioTest,
    ::testing::Values(
        Scenario{"active to inactive", true, {Step::Deactivate}, {Disconnected}},
        Scenario{"inactive to active", false, {Step::Activate}, {Connected}},
        Scenario{"back and forth",
                 true,
                 {Step::Deactivate, Step::Activate, Step::Deactivate},
                 {Disconnected, Connected, Disconnected}},
        Scenario{
            "the same value again", true, {Step::Deactivate, Step::Deactivate}, {Disconnected}},
        Scenario{"inactive from the start", false, {Step::Deactivate}, {}},
        Scenario{
            "announced by invalidating", true, {Step::DeactivateByInvalidating}, {Disconnected}},
        Scenario{"another property", true, {Step::ChangeIdleHint}, {}},
        Scenario{"another interface", true, {Step::ActiveOnAnotherInterface}, {}},
        Scenario{"another session", true, {Step::OtherSessionDeactivates}, {}}),
    [](const auto& test) { return nameOf(test.param.name); });

struct Lookup {
    const char* name;
    bool knowsOurProcess;
    std::optional<std::string> environmentId;
    QMap<QString, QString> sessionsById;
    SessionWatch::State expected;
};

void PrintTo(const Lookup& lookup, std::ostream* out) {
    *out << lookup.name;
}

class SessionLookupTest : public SessionWatchTest, public ::testing::WithParamInterface<Lookup> {};

TEST_P(SessionLookupTest, FindsItsSessionByProcessThenByTheEnvironmentsIdThenByAuto) {
    const Lookup& lookup = GetParam();
    environment_.set("XDG_SESSION_ID", lookup.environmentId);
    serveLogin(true);
    // Another process's session is never ours.
    manager_.sessionsByProcess = {{static_cast<quint32>(::getpid()) + 1, OtherSession}};
    if (lookup.knowsOurProcess)
        manager_.sessionsByProcess[static_cast<quint32>(::getpid())] = OurSession;
    manager_.sessionsById = lookup.sessionsById;
    ASSERT_EQ(startWatch(), lookup.expected);
    perform(Step::Deactivate, *ours_, *other_);
    perform(Step::OtherSessionDeactivates, *ours_, *other_);
    expectChanges(lookup.expected == SessionWatch::State::Watching ? Changes{Disconnected}
                                                                   : Changes{});
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, SessionLookupTest,
    ::testing::Values(
        Lookup{"by process", true, std::nullopt, {}, SessionWatch::State::Watching},
        Lookup{"by the environment's id",
               false,
               "c7",
               {{"c7", OurSession}},
               SessionWatch::State::Watching},
        Lookup{"by auto past an unknown id",
               false,
               "c9",
               {{"auto", OurSession}},
               SessionWatch::State::Watching},
        Lookup{
            "by auto", false, std::nullopt, {{"auto", OurSession}}, SessionWatch::State::Watching},
        Lookup{"not at all", false, "c9", {{"c7", OurSession}}, SessionWatch::State::Unavailable}),
    [](const auto& test) { return nameOf(test.param.name); });

TEST_F(SessionWatchTest, ReportsNothingWithoutALoginService) {
    EXPECT_EQ(startWatch(), SessionWatch::State::Unavailable);
    settle();
    EXPECT_TRUE(signalled_.empty());
    EXPECT_TRUE(client_.changes.empty());
}

TEST_F(SessionWatchTest, ReportsNothingWithoutABus) {
    for (const char* address : {"unix:path=/nonexistent/bus", "not an address"}) {
        SCOPED_TRACE(address);
        QDBusConnection nowhere =
            QDBusConnection::connectToBus(QString::fromUtf8(address), "nowhere");
        SessionWatch watch(nowhere, &client_);
        EXPECT_EQ(watch.state(), SessionWatch::State::Unavailable);
        QCoreApplication::processEvents();
        EXPECT_TRUE(client_.changes.empty());
        QDBusConnection::disconnectFromBus("nowhere");
    }
}

TEST_F(SessionWatchTest, OutlivesNeitherItsClientNorAPendingLookup) {
    serveLogin(true);
    manager_.sessionsByProcess = {{static_cast<quint32>(::getpid()), OurSession}};
    auto client = std::make_unique<SessionRecorder>(messages::SessionChangeMessage);
    SessionWatch watch(*watchBus_, client.get());
    auto abandoned = std::make_unique<SessionWatch>(*watchBus_, client.get());
    abandoned.reset();  // its lookup is still on the way
    client.reset();
    QObject::connect(&watch, &SessionWatch::sessionChanged,
                     [this](quint32 change) { signalled_.push_back(change); });
    ASSERT_TRUE(waitUntil([&watch] { return watch.state() == SessionWatch::State::Watching; }));
    perform(Step::Deactivate, *ours_, *other_);
    ASSERT_TRUE(waitUntil([this] { return !signalled_.empty(); }));
    EXPECT_EQ(signalled_, Changes{Disconnected});
}

}  // namespace
}  // namespace platformqt::test
