#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/ChosenLaunchPaths.h"
#include "core/HotkeyBindings.h"
#include "core/LightBytes.h"
#include "core/SlotAddress.h"
#include "core/TKeyboardConfig.h"

namespace stormcrest::core {

// The whole in-memory image of the keyboard's configuration; what is being edited in it is the
// edit session's. One instance lives for the whole process; nothing is allocated per edit.
class KeyboardModel {
  public:
    static constexpr std::uint32_t FirstLaunchCode = 0x98;

    TKeyboardConfig config{};
    HotkeyBindings bindings{};
    LightBytes lightBytes{};
    // The launch paths were last set from a file: the next upload gives the LAUNCH records of the
    // uploaded profile their own launch codes back.
    bool launchPathsFromFile = false;
    // Launch paths the user chose that the launch-path file does not hold yet.
    ChosenLaunchPaths chosenLaunchPaths{};

    TKeySlot& slot(SlotAddress at) { return config.profiles[at.profile].keys[at.slot]; }
    const TKeySlot& slot(SlotAddress at) const { return config.profiles[at.profile].keys[at.slot]; }

    // Code 2..17. Codes outside that range are ignored: MACRO is written by the macro editor.
    void assignFunction(SlotAddress at, std::int32_t code);
    // k = 0..3 for hotkeys 11..14; keyNumber 1..104, or 0 to unbind.
    void bindHotkey(std::size_t profile, std::size_t k, std::int32_t keyNumber);
    void clearKeys(std::size_t profile);
    void clearAllKeys();
    void deriveFunctionCodes();
    void setLaunchCodes();

    std::optional<SlotAddress> slotWithLaunchCode(std::uint8_t launchCode) const;
    // TLightSettings of every profile from its five LightBytes.
    void setLightSettingsFromBytes();
    // LightBytes of one profile from its TLightSettings (low bytes).
    void setLightBytesFromSettings(std::size_t profile);

    static std::uint32_t launchCodeOf(SlotAddress at) {
        return FirstLaunchCode + static_cast<std::uint32_t>(SlotCount * at.profile + at.slot);
    }
    static bool isLaunchCode(std::uint8_t code) {
        return code >= FirstLaunchCode && code < FirstLaunchCode + TotalSlotCount;
    }
    // The function a record read from the keyboard holds; `previous` where the record allows it.
    static std::int32_t derivedFunctionCode(const TKeyRecord& record, std::int32_t previous);
};

}  // namespace stormcrest::core
