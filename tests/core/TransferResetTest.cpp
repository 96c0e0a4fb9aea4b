/*
 * Checks Transfer::resetProfile on profile 1 of a filled model whose slots carry a name, a launch
 * path and function code 2. A finished reset clears the profile's key slots in model and device,
 * rewrites its lighting, runs an upload and, as its last step, clears the profile's four binding
 * entries on model and device. The parameterised suite interrupts the reset inside its key area
 * and checks the bindings stay untouched until that step, and for good when the keyboard leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TransferFixture.h"

using namespace stormcrest::core;
namespace map = stormcrest::core::MemoryMap;

namespace {

class TransferResetTest : public TransferFixture {
  protected:
    // Values the reset must clear, plus a launch path it must keep; selecting profile 1 makes it
    // the reset's target.
    void SetUp() override {
        fillModel();
        for (std::size_t s = 0; s < SlotCount; ++s) {
            model.slot({1, s}).name.assign(u"CUT");
            model.slot({1, s}).launchPath.assign(u"/bin/tool");
            model.slot({1, s}).functionCode = 2;
        }
        session.selectProfile(1);
    }
};

}  // namespace

TEST_F(TransferResetTest, ClearsTheProfileUploadsItAndThenClearsItsBindings) {
    // Profiles and binding entries outside profile 1 are compared against this copy.
    const KeyboardModel before = model;

    transfer.resetProfile();
    EXPECT_EQ(transfer.phase(), TransferPhase::ResettingProfile);
    ASSERT_TRUE(clock.runUntilIdle());

    for (std::size_t s = 0; s < SlotCount; ++s) {
        const TKeySlot& slot = model.slot({1, s});
        EXPECT_EQ(slot.functionCode, 0);
        // A reset name is three spaces, not empty, and the launch path survives.
        EXPECT_EQ(slot.name.view(), u"   ");
        EXPECT_EQ(slot.keyRecord, TKeyRecord{});
        EXPECT_EQ(slot.launchPath.view(), u"/bin/tool");
        EXPECT_EQ(deviceBytes(map::keyRecordAddress(1, s), TKeyRecord::Size),
                  Bytes(TKeyRecord::Size, 0));
    }
    EXPECT_EQ(view.clearedCaptions.size(), SlotCount);
    // Profile 1's lighting becomes 255, 0, 0, 1, 3 in model and device; the other four profiles
    // keep theirs.
    EXPECT_EQ(model.config.profiles[1].light, (TLightSettings{255, 0, 0, 1, 3, {}}));
    EXPECT_EQ(deviceBytes(map::lightingAddress(1), 5), (Bytes{255, 0, 0, 1, 3}));
    for (std::size_t p : {0u, 2u, 3u, 4u}) {
        EXPECT_EQ(model.config.profiles[p], before.config.profiles[p]) << "profile " << p;
    }
    for (std::size_t e = 0; e < model.bindings.size(); ++e) {
        // Profile 1 owns entries 4 to 7, which become 0; on the device those zeros read back as
        // 0xFF bytes.
        const bool own = e >= 4 && e < 8;
        EXPECT_EQ(model.bindings[e], own ? 0 : before.bindings[e]) << "entry " << e;
    }
    EXPECT_EQ(deviceBytes(map::bindingAddress(1, 0), 4), Bytes(4, 0xFF));

    // The reset's own binding writes follow the upload's five and precede its lighting write.
    const auto writes = keyboard.writes();
    // 126 writes: 115 before the upload's five binding writes at 115 to 119, the reset's four at
    // 120 to 123, then two from 124, the first being the lighting write.
    ASSERT_EQ(writes.size(), 115u + 5 + 4 + 2);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& report = writes[120 + i].report;
        EXPECT_EQ(report.address(), map::bindingAddress(1, i));
        // Each binding write carries five entries from its address: write 2 holds entries 6 to 10,
        // so its last three bytes are profile 2's entries as the model keeps them.
        for (std::size_t j = 0; j < 5; ++j) {
            const std::size_t entry = 4 + i + j;
            EXPECT_EQ(report.bytes[3 + j], KeyCodeTable::deviceCode(model.bindings[entry]));
        }
    }
    EXPECT_EQ(writes[124].report.address(), map::lightingAddress(1));
    ASSERT_EQ(store.saves.size(), 2u);  // the reset's, then the upload's end
    // The reset's save already holds the cleared bindings.
    EXPECT_EQ(store.saves.front().bindings, model.bindings);
}

namespace {

// Something that happens while a reset writes its key area.
struct ResetInterruption {
    const char* what;
    void (*event)(EmulatedKeyboard&, Transfer&);
    // True when the event unplugs the keyboard; the reset must then end at Idle and never write
    // its bindings.
    bool keyboardLeaves;
};

void PrintTo(const ResetInterruption& c, std::ostream* out) {
    *out << c.what;
}

class TransferResetInterruptedTest : public TransferResetTest,
                                     public ::testing::WithParamInterface<ResetInterruption> {};

// Counts writes addressed inside the binding range; any before the reset's last step is too early.
std::size_t bindingWrites(const std::vector<EmulatedKeyboard::Sent>& writes) {
    return static_cast<std::size_t>(std::count_if(writes.begin(), writes.end(), [](const auto& w) {
        return w.report.address() >= map::BindingsStart &&
               w.report.address() < map::BindingsStart + map::BindingCount;
    }));
}

}  // namespace

// Closing the progress does not end a reset: it clears its bindings after its key area, or never
// when the keyboard has left.
TEST_P(TransferResetInterruptedTest, ClearsItsBindingsOnlyAsItsOwnLastStep) {
    const ResetInterruption& c = GetParam();
    const KeyboardModel before = model;
    transfer.resetProfile();
    for (int i = 0; i < 20; ++i) clock.step();

    c.event(keyboard, transfer);
    // Every event hides the progress, some only after later ticks, so the clock runs until it
    // does; the reset goes on unless the keyboard left.
    ASSERT_TRUE(clock.runUntil([&] { return !progress.visible; }));
    EXPECT_EQ(transfer.phase(),
              c.keyboardLeaves ? TransferPhase::Idle : TransferPhase::ResettingProfile);
    EXPECT_EQ(bindingWrites(keyboard.writes()), 0u);
    EXPECT_TRUE(store.saves.empty());
    EXPECT_EQ(model.bindings, before.bindings);
    ASSERT_TRUE(clock.runUntilIdle());

    if (c.keyboardLeaves) {
        EXPECT_EQ(bindingWrites(keyboard.writes()), 0u);
        EXPECT_TRUE(store.saves.empty());
        EXPECT_EQ(model.bindings, before.bindings);
        return;
    }
    const auto writes = keyboard.writes();
    ASSERT_EQ(writes.size(), 115u + 5 + 4 + 2);
    // The upload part sends entries 4 to 8 with their old values, so the bindings were still
    // untouched when it ran.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(writes[115 + i].report.bytes[3], KeyCodeTable::deviceCode(before.bindings[4 + i]))
            << "the upload's own binding write " << i;
    }
    // Only then do the reset's four writes carry the device code for 0.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(writes[120 + i].report.address(), map::bindingAddress(1, i));
        EXPECT_EQ(writes[120 + i].report.bytes[3], KeyCodeTable::deviceCode(0));
    }
    EXPECT_EQ(store.saves.size(), 2u);
    EXPECT_EQ(model.bindings[4], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Events, TransferResetInterruptedTest,
    ::testing::Values(ResetInterruption{"session disconnected",
                                        [](EmulatedKeyboard&, Transfer& transfer) {
                                            transfer.sessionDisconnected();
                                        },
                                        false},
                      // The status step it asks for closes the progress a second later.
                      ResetInterruption{"change on the keyboard",
                                        [](EmulatedKeyboard&, Transfer& transfer) {
                                            transfer.inputReport(shared::KeyboardProductId,
                                                                 NoticeCollection,
                                                                 {2, 0, 4, 0, 0, 0, 0, 0});
                                        },
                                        false},
                      ResetInterruption{"keyboard left",
                                        [](EmulatedKeyboard& keyboard, Transfer& transfer) {
                                            keyboard.device.unplug();
                                            transfer.keyboardLeft();
                                        },
                                        true}));
