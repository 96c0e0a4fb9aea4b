#include <gtest/gtest.h>

#include <algorithm>

#include "ReadBackFixture.h"
#include "core/Messages.h"

using namespace stormcrest::core;
namespace map = stormcrest::core::MemoryMap;

namespace {

std::size_t keyAreaReads(const std::vector<std::uint16_t>& reads) {
    return static_cast<std::size_t>(std::count_if(reads.begin(), reads.end(), [](std::uint16_t a) {
        return a >= map::KeyAreaStart && a <= map::KeyAreaEnd;
    }));
}

struct StartCase {
    const char* what;
    std::int32_t apFlag;
    bool fanRunning;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.what;
}

class TransferStartUpTest : public ReadBackFixture,
                            public ::testing::WithParamInterface<StartCase> {};

}  // namespace

TEST_P(TransferStartUpTest, KeyboardPresentQueriesStatusAndReadsBackOnlyWhenFlagged) {
    const StartCase& c = GetParam();
    const bool readBack = c.apFlag != 0;
    engine.flags().apFlag = c.apFlag;
    keyboard.device.setFan(c.fanRunning);
    window.noticeShown = true;

    notifications.HandleDevicePresent();
    EXPECT_FALSE(window.noticeShown);
    EXPECT_EQ(progress.caption, u"#37");
    EXPECT_EQ(window.enabled, !readBack);
    EXPECT_EQ(progress.visible, readBack);
    EXPECT_EQ(store.loads, readBack ? 0 : 1);
    EXPECT_TRUE(engine.enabled(TimerId::FanTimer));

    ASSERT_TRUE(scheduler.runUntil([&] { return !engine.enabled(TimerId::FanTimer); }));
    EXPECT_EQ(window.rawtapStarts, 1);
    EXPECT_EQ(keyboard.sent.back().report, CommandReport::statusQuery());
    EXPECT_EQ(keyboard.sent.back().collection, ReadCollection);
    EXPECT_EQ(window.fanIndicator, c.fanRunning);
    EXPECT_EQ(engine.enabled(TimerId::Timer3), readBack);
    EXPECT_EQ(engine.interval(TimerId::Timer3), 2000);

    ASSERT_TRUE(scheduler.runUntilIdle());
    EXPECT_EQ(keyAreaReads(keyboard.readAddresses()), readBack ? 631u : 0u);
    EXPECT_EQ(apFlag.zeroStores, readBack ? 1 : 0);
    EXPECT_EQ(engine.flags().apFlag, 0);
    EXPECT_TRUE(window.enabled);
    EXPECT_FALSE(progress.visible);
    if (readBack) expectRecordsMatchKeyboard(c.what);
}

INSTANTIATE_TEST_SUITE_P(Flags, TransferStartUpTest,
                         ::testing::Values(StartCase{"APflag 0, fan off", 0, false},
                                           StartCase{"APflag 0, fan on", 0, true},
                                           StartCase{"APflag 1, fan off", 1, false},
                                           StartCase{"APflag 1, fan on", 1, true}));

namespace {

// Something that stops a read-back, and what brings the keyboard back.
struct Interruption {
    const char* what;
    void (*stop)(EmulatedKeyboard&, DeviceNotifications&);
    void (*resume)(EmulatedKeyboard&, DeviceNotifications&);
    bool clearsKeys;
};

void PrintTo(const Interruption& c, std::ostream* out) {
    *out << c.what;
}

class TransferInterruptionTest : public ReadBackFixture,
                                 public ::testing::WithParamInterface<Interruption> {};

}  // namespace

TEST_P(TransferInterruptionTest, ReadBackStopsAndStartsAgainFromTheBeginning) {
    const Interruption& c = GetParam();
    engine.flags().apFlag = 1;
    notifications.HandleDevicePresent();
    ASSERT_TRUE(scheduler.runUntil([&] { return keyAreaReads(keyboard.readAddresses()) == 100; }));

    c.stop(keyboard, notifications);
    const std::size_t sentBefore = keyboard.sent.size();
    ASSERT_TRUE(scheduler.runUntilIdle());

    EXPECT_EQ(keyboard.sent.size(), sentBefore);
    EXPECT_FALSE(engine.flags().downloading);
    EXPECT_FALSE(window.enabled);
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(model.slot({0, 0}).keyRecord == TKeyRecord{}, c.clearsKeys);

    c.resume(keyboard, notifications);
    keyboard.sent.clear();
    EXPECT_TRUE(progress.visible);
    ASSERT_TRUE(scheduler.runUntilIdle());

    const auto reads = keyboard.readAddresses();
    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(reads[0], map::StatusQueryAddress);
    EXPECT_EQ(reads[1], map::KeyAreaStart);
    expectRecordsMatchKeyboard(c.what);
    EXPECT_TRUE(window.enabled);
    EXPECT_EQ(apFlag.zeroStores, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, TransferInterruptionTest,
    ::testing::Values(Interruption{"keyboard unplugged",
                                   [](EmulatedKeyboard& k, DeviceNotifications& n) {
                                       k.device.unplug();
                                       n.HandleDeviceAbsent();
                                   },
                                   [](EmulatedKeyboard& k, DeviceNotifications& n) {
                                       k.device.plug();
                                       n.HandleDevicePresent();
                                   },
                                   true},
                      Interruption{"session disconnected",
                                   [](EmulatedKeyboard&, DeviceNotifications& n) {
                                       n.AppEvtMessage(messages::SessionChangeMessage,
                                                       messages::SessionDisconnected);
                                   },
                                   [](EmulatedKeyboard&, DeviceNotifications& n) {
                                       n.AppEvtMessage(messages::SessionChangeMessage,
                                                       messages::SessionConnected);
                                   },
                                   false}));
