/*
 * A fixture that writes known bytes into the emulated keyboard's memory and fills the model with
 * values a read-back should leave alone. SetUp first seeds the keyboard from a KeyboardModel that
 * has launch codes and assigned functions. It then gives every model slot a name, a path and
 * PreviousCode, and every binding PreviousBinding. Tests then compare the model's records with
 * device memory through expectRecordsMatchKeyboard.
 */
#pragma once

#include <optional>
#include <string>

#include "TransferFixture.h"

// A keyboard whose memory holds one record of each kind the function codes are derived from,
// bindings with unbound and unknown codes, and distinct lighting; a model with names, paths and
// function codes the read-back must not disturb.
class ReadBackFixture : public TransferFixture {
  protected:
    // Put into the model before a read-back; a slot or binding that still holds one of these
    // values was not overwritten.
    static constexpr std::int32_t PreviousCode = 9;
    static constexpr std::int32_t PreviousBinding = 7;
    // Written as the device code of the bindings at indices 2, 6, 10 and so on.
    static constexpr std::uint8_t UnknownKeyCode = 0xEE;

    struct SlotKind {
        std::size_t slot;
        std::optional<std::int32_t> assigned;  // function assigned in the keyboard's source
        std::optional<std::int32_t> derived;   // none: the previous code stays
    };
    static std::vector<SlotKind> slotKinds() {
        // Slot 5 has no assigned function but derives 1 from its macro record. Slot 6 is assigned
        // 17 yet derives nothing. Slot 7 has neither, and holds the sequence set up below.
        return {{0, 2, 2},   {1, 3, 3},  {2, 11, 11}, {3, 13, 13},
                {4, 12, 12}, {5, {}, 1}, {6, 17, {}}, {7, {}, {}}};
    }

    void SetUp() override {
        seedKeyboard();
        prepareModel();
    }

    void seedKeyboard() {
        using namespace stormcrest::core;
        namespace map = MemoryMap;
        KeyboardModel source;
        source.setLaunchCodes();
        for (std::size_t p = 0; p < ProfileCount; ++p) {
            for (const SlotKind& kind : slotKinds()) {
                if (kind.assigned) source.assignFunction({p, kind.slot}, *kind.assigned);
            }
            // A macro repeated while held, and a Control sequence the derivation does not know.
            auto& macro = source.slot({p, 5}).keyRecord;
            // 0x04 + p gives each profile's macro a different first byte.
            macro.bytes[0] = static_cast<std::uint8_t>(0x04 + p);
            macro.bytes[1] = 0x45;
            macro.setKind(TKeyRecord::KindRepeatWhileHeld);
            auto& unknown = source.slot({p, 7}).keyRecord;
            unknown.bytes[0] = 0xE0;
            unknown.bytes[2] = 0x05;
            unknown.setKind(TKeyRecord::KindFixedSequence);
            for (std::size_t s = 0; s < SlotCount; ++s) {
                const auto& record = source.slot({p, s}).keyRecord.bytes;
                // Distinct tails, so a record read into the wrong slot shows.
                Bytes bytes(record.begin(), record.end());
                // Bytes 38 and 39 hold the profile and slot, so profile 2 slot 5 ends in 02 05,
                // replacing whatever the record had there.
                bytes[38] = static_cast<std::uint8_t>(p);
                bytes[39] = static_cast<std::uint8_t>(s);
                setDeviceBytes(map::keyRecordAddress(p, s), bytes);
            }
        }
        Bytes bindings(map::BindingCount);
        // The pattern repeats every four indices. Indices 0 and 1 give deviceCode(1) and
        // deviceCode(6), 2 gives UnknownKeyCode and 3 gives NoKey; index 4 gives deviceCode(21).
        for (std::size_t e = 0; e < bindings.size(); ++e) bindings[e] = deviceBinding(e);
        setDeviceBytes(map::BindingsStart, bindings);
        Bytes lighting(map::LightingSize);
        for (std::size_t i = 0; i < lighting.size(); ++i) {
            // Truncated to a byte: index 0 gives 3, index 1 gives 10, index 36 gives 255, and
            // index 37 wraps to 6.
            lighting[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        setDeviceBytes(map::LightingStart, lighting);
    }

    static std::uint8_t deviceBinding(std::size_t e) {
        if (e % 4 == 3) return stormcrest::core::KeyCodeTable::NoKey;
        if (e % 4 == 2) return UnknownKeyCode;
        return stormcrest::core::KeyCodeTable::deviceCode(static_cast<std::int32_t>(e * 5 + 1));
    }

    void prepareModel() {
        using namespace stormcrest::core;
        for (std::size_t p = 0; p < ProfileCount; ++p) {
            for (std::size_t s = 0; s < SlotCount; ++s) {
                TKeySlot& slot = model.slot({p, s});
                const std::string tag = std::to_string(p) + "-" + std::to_string(s);
                // Tag 1-4 gives the name "name 1-4" and the path "/opt/1-4". The tag is ASCII, so
                // widening each char to char16_t keeps it.
                slot.name.assign(std::u16string(u"name ") + std::u16string(tag.begin(), tag.end()));
                slot.launchPath.assign(std::u16string(u"/opt/") +
                                       std::u16string(tag.begin(), tag.end()));
                slot.functionCode = PreviousCode;
            }
        }
        model.bindings.fill(PreviousBinding);
    }

    void expectRecordsMatchKeyboard(const char* what) const {
        using namespace stormcrest::core;
        for (std::size_t p = 0; p < ProfileCount; ++p) {
            for (std::size_t s = 0; s < SlotCount; ++s) {
                const auto& record = model.slot({p, s}).keyRecord.bytes;
                // Compares whole records, tail bytes included, and reports which profile and slot
                // differ.
                EXPECT_EQ(Bytes(record.begin(), record.end()),
                          deviceBytes(MemoryMap::keyRecordAddress(p, s), TKeyRecord::Size))
                    << what << ": profile " << p << " slot " << s;
            }
        }
    }
};
