/*
 * Runs Transfer from a keyboard arrival through its status query and, when needed, a full
 * read-back on ReadBackFixture's emulated keyboard and clock. The first suite crosses the
 * read-back flag with the fan state and a missing store file and checks each stage: what the
 * arrival shows and loads, what the status step sends and sets, and the reads, flag store and
 * unlock of a read-back. The other two stop a read-back part way, by unplug or session disconnect,
 * and check that nothing more is sent and that the next arrival or connect starts over from the
 * status query.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ReadBackFixture.h"
#include "TransferPhaseName.h"

using namespace stormcrest::core;
namespace map = stormcrest::core::MemoryMap;

namespace {

// Counts reads within the key area, both bounds included; a full read-back makes 631.
std::size_t keyAreaReads(const std::vector<std::uint16_t>& reads) {
    return static_cast<std::size_t>(std::count_if(reads.begin(), reads.end(), [](std::uint16_t a) {
        return a >= map::KeyAreaStart && a <= map::KeyAreaEnd;
    }));
}

// apFlag is the read-back flag set before arrival; fanRunning is the state the emulated keyboard
// reports to the status query.
struct StartCase {
    const char* what;
    std::int32_t apFlag;
    bool fanRunning;
    bool storeFound = true;  // a store file the load can read
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.what;
}

class TransferStartUpTest : public ReadBackFixture,
                            public ::testing::WithParamInterface<StartCase> {};

}  // namespace

TEST_P(TransferStartUpTest, KeyboardPresentQueriesStatusAndReadsBackOnlyWhenFlagged) {
    const StartCase& c = GetParam();
    // Without a store file to load, the model holds nothing of the keyboard's configuration.
    const bool readBack = c.apFlag != 0 || !c.storeFound;
    store.found = c.storeFound;
    transfer.setReadBackFlag(c.apFlag);
    keyboard.device.setFan(c.fanRunning);
    view.noticeShown = true;

    // Arrival hides the notice and sets caption 37, locking the view and showing progress only for
    // a read-back. The store loads only when the flag is 0, so a missing file is tried once and
    // then read back. The status query is paced one second ahead.
    transfer.keyboardArrived();
    EXPECT_FALSE(view.noticeShown);
    EXPECT_EQ(progress.caption, 37);
    EXPECT_EQ(view.locked, readBack);
    EXPECT_EQ(progress.visible, readBack);
    EXPECT_EQ(store.loads, c.apFlag != 0 ? 0 : 1);
    EXPECT_EQ(transfer.phase(), TransferPhase::QueryingStatus);
    EXPECT_EQ(transfer.nextTick(), clock.now() + TransferTime(1000));

    // The status step starts the input watch once and sends its query on the read collection; a
    // read-back then waits two seconds.
    ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() != TransferPhase::QueryingStatus; }));
    EXPECT_EQ(view.inputWatchStarts, 1);
    EXPECT_EQ(keyboard.sent.back().report, CommandReport::statusQuery());
    EXPECT_EQ(keyboard.sent.back().collection, ReadCollection);
    EXPECT_EQ(view.fanRunning, c.fanRunning);
    EXPECT_EQ(transfer.phase(), readBack ? TransferPhase::WaitingForReadBack : TransferPhase::Idle);
    if (readBack) {
        EXPECT_EQ(transfer.nextTick(), clock.now() + TransferTime(2000));
    }

    // The flag ends at 0 in every case, but a zero is stored through apFlag only after a
    // read-back.
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(keyAreaReads(keyboard.readAddresses()), readBack ? 631u : 0u);
    EXPECT_EQ(apFlag.zeroStores, readBack ? 1 : 0);
    EXPECT_EQ(transfer.readBackFlag(), 0);
    EXPECT_FALSE(view.locked);
    EXPECT_FALSE(progress.visible);
    if (readBack) expectRecordsMatchKeyboard(c.what);
}

INSTANTIATE_TEST_SUITE_P(Flags, TransferStartUpTest,
                         ::testing::Values(StartCase{"APflag 0, fan off", 0, false},
                                           StartCase{"APflag 0, fan on", 0, true},
                                           StartCase{"APflag 1, fan off", 1, false},
                                           StartCase{"APflag 1, fan on", 1, true},
                                           StartCase{"APflag 0, no store file", 0, false, false}));

namespace {

// Something that stops a read-back, and what brings the keyboard back.
struct Interruption {
    const char* what;
    void (*stop)(EmulatedKeyboard&, Transfer&);
    void (*resume)(EmulatedKeyboard&, Transfer&);
    // Whether the stop leaves profile 0 slot 0 with an empty key record; only the unplug does.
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
    transfer.setReadBackFlag(1);
    transfer.keyboardArrived();
    // Stops the read-back after exactly 100 key-area reads, inside its key area.
    ASSERT_TRUE(clock.runUntil([&] { return keyAreaReads(keyboard.readAddresses()) == 100; }));

    c.stop(keyboard, transfer);
    EXPECT_EQ(transfer.phase(), TransferPhase::Idle);
    const std::size_t sentBefore = keyboard.sent.size();
    ASSERT_TRUE(clock.runUntilIdle());

    // Nothing more is sent after the stop; the view stays locked because the read-back never
    // completed, while the progress hides.
    EXPECT_EQ(keyboard.sent.size(), sentBefore);
    EXPECT_TRUE(view.locked);
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(model.slot({0, 0}).keyRecord == TKeyRecord{}, c.clearsKeys);

    // The resume shows progress at once; sent is cleared so the checks see only the restarted
    // read-back.
    c.resume(keyboard, transfer);
    keyboard.sent.clear();
    EXPECT_TRUE(progress.visible);
    ASSERT_TRUE(clock.runUntilIdle());

    const auto reads = keyboard.readAddresses();
    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(reads[0], map::StatusQueryAddress);
    // It restarts at the status query, then the first key-area address, not where it stopped.
    EXPECT_EQ(reads[1], map::KeyAreaStart);
    expectRecordsMatchKeyboard(c.what);
    EXPECT_FALSE(view.locked);
    EXPECT_EQ(apFlag.zeroStores, 1);
}

INSTANTIATE_TEST_SUITE_P(Causes, TransferInterruptionTest,
                         ::testing::Values(Interruption{
                                               "keyboard unplugged",
                                               [](EmulatedKeyboard& k, Transfer& transfer) {
                                                   k.device.unplug();
                                                   transfer.keyboardLeft();
                                               },
                                               [](EmulatedKeyboard& k, Transfer& transfer) {
                                                   k.device.plug();
                                                   transfer.keyboardArrived();
                                               },
                                               true},
                                           Interruption{"session disconnected",
                                                        [](EmulatedKeyboard&, Transfer& transfer) {
                                                            transfer.sessionDisconnected();
                                                        },
                                                        [](EmulatedKeyboard&, Transfer& transfer) {
                                                            transfer.sessionConnected();
                                                        },
                                                        false}));

namespace {

// A step of the read-back at which the console session disconnects.
struct DisconnectCase {
    TransferPhase at;
    int stepsInto;  // ticks run once the step began
};

void PrintTo(const DisconnectCase& c, std::ostream* out) {
    *out << phaseName(c.at);
}

class TransferDisconnectTest : public ReadBackFixture,
                               public ::testing::WithParamInterface<DisconnectCase> {};

}  // namespace

// Whatever step the read-back is at, the pause before it included, a disconnect stops every step
// of it and saves nothing it brought; the next connect starts it over from the status query.
TEST_P(TransferDisconnectTest, ReadBackStopsAtEveryStepAndTheNextConnectStartsItOver) {
    const DisconnectCase& c = GetParam();
    transfer.setReadBackFlag(1);
    transfer.keyboardArrived();
    // The assert after the ticks confirms the disconnect still lands inside that phase;
    // WaitingForReadBack with zero ticks is the pause before the reads.
    ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() == c.at; }));
    for (int i = 0; i < c.stepsInto; ++i) clock.step();
    ASSERT_EQ(transfer.phase(), c.at);

    // The disconnect leaves no tick pending, and the clock then sends nothing, saves nothing and
    // stores no flag.
    transfer.sessionDisconnected();
    EXPECT_EQ(transfer.phase(), TransferPhase::Idle);
    EXPECT_FALSE(transfer.nextTick());
    const std::size_t sentBefore = keyboard.sent.size();
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(keyboard.sent.size(), sentBefore);
    EXPECT_TRUE(store.saves.empty());
    EXPECT_EQ(apFlag.zeroStores, 0);

    // Reconnecting repeats the whole read-back: all 631 key-area reads, one save, one flag store.
    transfer.sessionConnected();
    keyboard.sent.clear();
    ASSERT_TRUE(clock.runUntilIdle());

    const auto reads = keyboard.readAddresses();
    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(reads[0], map::StatusQueryAddress);
    EXPECT_EQ(reads[1], map::KeyAreaStart);
    EXPECT_EQ(keyAreaReads(reads), 631u);
    expectRecordsMatchKeyboard(phaseName(c.at));
    EXPECT_EQ(store.saves.size(), 1u);
    EXPECT_EQ(apFlag.zeroStores, 1);
    EXPECT_FALSE(view.locked);
}

// Tick counts place each stop inside its phase: 100 into the key reads, 5 into the bindings, 2
// into the lighting.
INSTANTIATE_TEST_SUITE_P(EachStep, TransferDisconnectTest,
                         ::testing::Values(DisconnectCase{TransferPhase::WaitingForReadBack, 0},
                                           DisconnectCase{TransferPhase::ReadingKeys, 100},
                                           DisconnectCase{TransferPhase::ReadingBindings, 5},
                                           DisconnectCase{TransferPhase::ReadingLights, 2}));
