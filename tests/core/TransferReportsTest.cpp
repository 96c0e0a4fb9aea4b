/*
 * Drives Transfer through TransferFixture with single reports and session events and checks what
 * each leaves behind: the program opened for a launch code, the lighting, bindings and saves taken
 * from read replies, the fan indicator a status reply sets, and the state a connect leaves without
 * a keyboard. Each case struct's PrintTo prints only its description, so gtest names cases by it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TransferFixture.h"

using namespace stormcrest::core;
using Report = std::array<std::uint8_t, 8>;

namespace {

struct LaunchCase {
    const char* what;
    std::uint8_t launchCode;
    SlotAddress slot;
    std::optional<std::u16string> stored;  // none: no entry in the launch-path file
    bool folderFound;
    bool opened;
};

void PrintTo(const LaunchCase& c, std::ostream* out) {
    *out << c.what;
}

class LaunchKeyTest : public TransferFixture, public ::testing::WithParamInterface<LaunchCase> {};

}  // namespace

TEST_P(LaunchKeyTest, OpensTheProgramStoredForTheSlotWithThatLaunchCode) {
    const LaunchCase& c = GetParam();
    // Only cases with an entry write one; the decoy at profile 0 slot 0 would show up if the wrong
    // slot were looked up.
    if (c.stored) launchPaths.write(c.slot.profile, c.slot.slot, *c.stored);
    launchPaths.write(0, 0, u"/usr/bin/decoy");
    sharedFolder.found = c.folderFound;

    keyboard.queue(keyboard.device.pressLaunch(c.launchCode).inputs);
    deliverReplies();

    // *c.stored is dereferenced only when opened is true, and every such case has a path; a failed
    // launch must leave the opened list empty.
    const std::vector<std::u16string> expected =
        c.opened ? std::vector<std::u16string>{*c.stored} : std::vector<std::u16string>{};
    EXPECT_EQ(launcher.opened, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LaunchKeyTest,
    ::testing::Values(
        LaunchCase{"profile 2 hotkey 3", 0xA8, {1, 2}, u"/usr/bin/editor", true, true},
        LaunchCase{"profile 5 hotkey 14", 0xDD, {4, 13}, u"/home/u/notes.txt", true, true},
        LaunchCase{"no entry yields a blank", 0xA8, {1, 2}, std::nullopt, true, false},
        LaunchCase{"empty entry", 0xA8, {1, 2}, u"", true, false},
        LaunchCase{"no shared folder", 0xA8, {1, 2}, u"/usr/bin/editor", false, false}));

namespace {

// One read reply and where its data must land: lightCount bytes copied from bytes[3] into the
// lighting array at firstLightByte, or boundKey into bindingEntry, plus whether a save follows.
struct ReplyCase {
    const char* what;
    Report bytes;
    std::size_t firstLightByte;  // where the lighting bytes land, if any
    std::size_t lightCount;
    std::optional<std::size_t> bindingEntry;
    std::int32_t boundKey;
    bool saved;
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.what;
}

class ReplyStorageTest : public TransferFixture, public ::testing::WithParamInterface<ReplyCase> {};

}  // namespace

TEST_P(ReplyStorageTest, StoresLightingAndBindingRepliesWhetherOrNotDownloading) {
    const ReplyCase& c = GetParam();
    // Values no case writes, so any cell a reply changes shows; the expectations start as copies
    // with only the expected cells overwritten.
    model.lightBytes.fill(0x55);
    model.bindings.fill(3);
    LightBytes expectedLight = model.lightBytes;
    for (std::size_t i = 0; i < c.lightCount; ++i)
        expectedLight[c.firstLightByte + i] = c.bytes[3 + i];
    HotkeyBindings expectedBindings = model.bindings;
    if (c.bindingEntry) expectedBindings[*c.bindingEntry] = c.boundKey;

    transfer.inputReport(shared::KeyboardProductId, ReadCollection, c.bytes);

    EXPECT_EQ(model.lightBytes, expectedLight);
    EXPECT_EQ(model.bindings, expectedBindings);
    EXPECT_EQ(store.saves.size(), c.saved ? 1u : 0u);
}

// "last lighting byte" lands only one of its five data bytes, at index 24, so the part past the
// array is dropped; replies with 0xFF or 0xEE, or one past the bindings, change nothing and save
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyStorageTest,
    ::testing::Values(
        ReplyCase{"lighting of profile 5", {4, 0x7C, 0x1F, 1, 2, 3, 4, 5}, 20, 5, {}, 0, true},
        ReplyCase{"last lighting byte", {4, 0x80, 0x1F, 9, 8, 7, 6, 5}, 24, 1, {}, 0, true},
        ReplyCase{"binding to key 28", {4, 0x45, 0x1F, 0x00, 1, 1, 1, 1}, 0, 0, 5, 28, true},
        ReplyCase{"unbound binding", {4, 0x45, 0x1F, 0xFF, 1, 1, 1, 1}, 0, 0, {}, 0, false},
        ReplyCase{"code of no key", {4, 0x53, 0x1F, 0xEE, 1, 1, 1, 1}, 0, 0, {}, 0, false},
        ReplyCase{"past the bindings", {4, 0x54, 0x1F, 2, 2, 2, 2, 2}, 0, 0, {}, 0, false}));

using DeviceStatusTest = TransferFixture;

// Byte 3 is the fan state: only 1 lights the indicator, and the order 1, 0, 2 checks that both 0
// and 2 turn it off after it was on.
TEST_F(DeviceStatusTest, StatusReplySetsTheFanIndicator) {
    for (const std::uint8_t fan : {std::uint8_t{1}, std::uint8_t{0}, std::uint8_t{2}}) {
        transfer.inputReport(shared::KeyboardProductId, ReadCollection,
                             {4, 0xFF, 0xFF, fan, 0, 3, 0, 0});
        EXPECT_EQ(view.fanRunning, fan == 1) << "s3 = " << int{fan};
    }
}

// The notice from the fan change starts a status query whose single read goes to 0xFFFF; its reply
// sets the indicator.
TEST_F(DeviceStatusTest, ChangeOnTheKeyboardLeadsToAStatusQuery) {
    keyboard.queue(keyboard.device.setFan(true).inputs);
    deliverReplies();
    EXPECT_EQ(transfer.phase(), TransferPhase::QueryingStatus);

    ASSERT_TRUE(clock.runUntilIdle());

    EXPECT_EQ(keyboard.readAddresses(), std::vector<std::uint16_t>{0xFFFF});
    EXPECT_EQ(view.fanRunning, true);
}

TEST_F(DeviceStatusTest, KeyEventWithoutSharedFolderEndsTheHandling) {
    // A launch code on the notice collection is also a status-changed notice.
    const Report both{2, 0, 4, 0xA8, 0, 0, 0, 0};
    for (const bool found : {false, true}) {
        // Lets any status query from the previous round finish before the phase is checked.
        ASSERT_TRUE(clock.runUntilIdle());
        sharedFolder.found = found;
        transfer.inputReport(shared::KeyboardProductId, NoticeCollection, both);
        EXPECT_EQ(transfer.phase() == TransferPhase::QueryingStatus, found)
            << "folder found " << found;
    }
}

using SessionChangeTest = TransferFixture;

// With no keyboard present, a connect sets the read-back flag to 1 and leaves no tick pending.
TEST_F(SessionChangeTest, ConnectWithoutKeyboardClosesTheProgressAndAsksForAReadBack) {
    progress.show(false);

    transfer.sessionConnected();

    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(transfer.readBackFlag(), 1);
    EXPECT_EQ(transfer.phase(), TransferPhase::Idle);
    EXPECT_FALSE(transfer.nextTick());
}
