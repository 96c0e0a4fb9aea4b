/*
 * Members are built in declaration order: the model and session first, then the doubles, then
 * launchKeys and the transfer, which refer to them, and the clock last. A test steps the clock,
 * the emulated keyboard queues its replies in pending, and deliverReplies hands them to the
 * transfer's inputReport, with optional strays before each and a duplicate after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "CountingApFlagStore.h"
#include "EmulatedKeyboard.h"
#include "RecordingLaunchPathStore.h"
#include "RecordingLauncher.h"
#include "RecordingProgress.h"
#include "RecordingStoreFile.h"
#include "RecordingView.h"
#include "SwitchableSharedFolder.h"
#include "VirtualClock.h"
#include "core/KeyCodeTable.h"
#include "core/LaunchKeys.h"
#include "core/MemoryMap.h"
#include "core/Transfer.h"

// The transfer wired to the emulated keyboard on a virtual clock, with the replies delivered
// after every tick.
class TransferFixture : public ::testing::Test {
  protected:
    using Input = EmulatedKeyboard::Input;
    using Bytes = std::vector<std::uint8_t>;

    TransferFixture() { model.setLaunchCodes(); }

    stormcrest::core::TransferServices services() {
        // Called from transfer's initializer; every member it names is declared above transfer and
        // so is already built.
        return {keyboard, view, progress, store, apFlag, launchPaths, sharedFolder, launchKeys};
    }

    void deliverReplies() {
        // The loop checks pending again after each delivery, so input queued during a delivery is
        // delivered in the same call.
        while (!keyboard.pending.empty()) {
            const Input input = keyboard.pending.front();
            keyboard.pending.pop_front();
            if (strays) {
                for (const Input& extra : strays(input)) deliver(extra);
            }
            deliver(input);
            if (duplicates) deliver(input);
        }
    }
    void deliver(const Input& input) {
        transfer.inputReport(input.productId, input.source, input.bytes);
    }

    Bytes deviceBytes(std::size_t address, std::size_t size) const {
        const auto& memory = keyboard.device.memory();
        const auto start = memory.begin() + static_cast<std::ptrdiff_t>(address);
        return {start, start + static_cast<std::ptrdiff_t>(size)};
    }
    void setDeviceBytes(std::size_t address, const Bytes& bytes) {
        // The whole memory is copied, patched and loaded back, because the patch reaches the
        // device only through loadMemory.
        auto memory = keyboard.device.memory();
        std::copy(bytes.begin(), bytes.end(),
                  memory.begin() + static_cast<std::ptrdiff_t>(address));
        // In a void helper, ASSERT_TRUE returns only from this helper; the calling test goes on.
        ASSERT_TRUE(keyboard.device.loadMemory(memory));
    }
    // A different byte at every address of the key area, so that any misplaced byte shows.
    void scrambleDeviceKeyArea() {
        namespace map = stormcrest::core::MemoryMap;
        Bytes area(map::KeyAreaSize);
        for (std::size_t i = 0; i < area.size(); ++i) {
            // i = 0 gives 17, i = 1 gives 148, i = 2 gives 279 % 251 = 28; since 251 is prime and
            // 131 < 251, values repeat only every 251 addresses.
            area[i] = static_cast<std::uint8_t>((i * 131 + 17) % 251);
        }
        setDeviceBytes(map::KeyAreaStart, area);
    }

    // Every slot, binding and light of every profile distinct, some hotkeys unbound.
    void fillModel() {
        using namespace stormcrest::core;
        for (std::size_t p = 0; p < ProfileCount; ++p) {
            for (std::size_t s = 0; s < SlotCount; ++s) {
                auto& bytes = model.slot({p, s}).keyRecord.bytes;
                for (std::size_t i = 0; i < bytes.size(); ++i) {
                    // Profile 1, slot 2, byte 0 gets 50 + 6 + 0 + 1 = 57; larger sums wrap modulo
                    // 256 in the cast.
                    bytes[i] = static_cast<std::uint8_t>(p * 50 + s * 3 + i + 1);
                }
            }
            model.config.profiles[p].light = {
                static_cast<std::int32_t>(10 + p),  static_cast<std::int32_t>(100 + p),
                static_cast<std::int32_t>(200 + p), static_cast<std::uint8_t>(p % 2),
                static_cast<std::uint8_t>(p % 4),   {}};
        }
        for (std::size_t e = 0; e < model.bindings.size(); ++e) {
            // Entries 2, 5, 8, ... get 0, the unbound ones; the others get e * 5 + 1, so entry 4
            // gets 21.
            model.bindings[e] = e % 3 == 2 ? 0 : static_cast<std::int32_t>(e * 5 + 1);
        }
    }

    stormcrest::core::KeyboardModel model;
    stormcrest::core::EditSession session{model};
    EmulatedKeyboard keyboard;
    RecordingView view;
    RecordingProgress progress;
    RecordingStoreFile store{model};
    RecordingLaunchPathStore launchPaths;
    SwitchableSharedFolder sharedFolder;
    CountingApFlagStore apFlag;
    RecordingLauncher launcher;
    stormcrest::core::LaunchKeys launchKeys{model, launchPaths, sharedFolder, launcher};
    stormcrest::core::Transfer transfer{session, services(), shared::KeyboardProductId};
    VirtualClock clock{transfer, [this] { deliverReplies(); }};
    // Reports handed in before each genuine one, and whether each genuine one comes twice.
    std::function<std::vector<Input>(const Input&)> strays;
    bool duplicates = false;
};
