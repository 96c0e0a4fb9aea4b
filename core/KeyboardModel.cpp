/*
 * Edits the keyboard model and rebuilds its derived state. assignFunction copies a function's
 * event bytes from FunctionTable into a slot's key record, and deriveFunctionCodes reads each
 * record back to a function code. A LAUNCH record is built from the slot's launchCode, so
 * setLaunchCodes must run before LAUNCH is assigned. Light settings are held twice, in each
 * profile's TLightSettings and in the flat lightBytes array, and the two setters copy one form
 * into the other.
 */
#include "core/KeyboardModel.h"

#include <algorithm>

#include "core/FunctionTable.h"

namespace stormcrest::core {

void KeyboardModel::assignFunction(SlotAddress at, std::int32_t code) {
    const auto info = FunctionTable::find(code);
    // Unknown codes and codes 0 and 1 return with the slot untouched, so MACRO records are never
    // built here.
    if (!info || code < static_cast<std::int32_t>(FunctionCode::Cut)) return;

    TKeySlot& target = slot(at);
    auto& bytes = target.keyRecord.bytes;
    if (info->code == FunctionCode::Default) {
        bytes.fill(0);
        // Also unbinds the slot's hotkey. For example, slot 12 of profile 1 clears entry 4 * 1 + 2
        // = 6.
        if (at.slot >= FirstBoundSlot) bindHotkey(at.profile, at.slot - FirstBoundSlot, 0);
    } else if (info->code == FunctionCode::Launch) {
        const auto events =
            FunctionTable::launchEvents(static_cast<std::uint8_t>(target.launchCode));
        std::copy(events.begin(), events.end(), bytes.begin());
        target.keyRecord.setKind(TKeyRecord::KindFixedSequence);
    } else {
        std::copy(info->events.begin(), info->events.end(), bytes.begin());
        target.keyRecord.setKind(TKeyRecord::KindFixedSequence);
    }
    // DEFAULT writes no name, so the old name stays.
    if (info->writesName) target.name.assign(info->caption);
    target.functionCode = code;
}

void KeyboardModel::bindHotkey(std::size_t profile, std::size_t k, std::int32_t keyNumber) {
    // For example, profile 2 with k = 3 sets entry 11.
    bindings[BindingsPerProfile * profile + k] = keyNumber;
}

void KeyboardModel::clearKeys(std::size_t profile) {
    for (TKeySlot& key : config.profiles[profile].keys) {
        key.functionCode = 0;
        // Blanked, not emptied: the name keeps its length.
        for (char16_t& unit : key.name.units) {
            if (unit == u'\0') break;
            unit = u' ';
        }
        key.keyRecord.bytes.fill(0);
    }
}

void KeyboardModel::clearAllKeys() {
    for (std::size_t profile = 0; profile < ProfileCount; ++profile) clearKeys(profile);
}

std::int32_t KeyboardModel::derivedFunctionCode(const TKeyRecord& record, std::int32_t previous) {
    const auto& r = record.bytes;
    const std::uint8_t kind = record.kind();
    // Recognises withControl records by byte 2. An unlisted usage keeps the previous code.
    if (kind == TKeyRecord::KindFixedSequence && r[0] == 0xE0) {
        switch (r[2]) {
            case 0x04:
                return 6;
            case 0x06:
                return 3;
            case 0x09:
                return 7;
            case 0x11:
                return 8;
            case 0x13:
                return 9;
            case 0x16:
                return 10;
            case 0x19:
                return 4;
            case 0x1B:
                return 2;
            case 0x1D:
                return 5;
            default:
                return previous;
        }
    }
    if (kind == TKeyRecord::KindFixedSequence && r[0] != 0) {
        // The switch cases take precedence over the launch test, so a first byte of 0x52 gives 13
        // even if isLaunchCode accepts it.
        std::int32_t code = isLaunchCode(r[0]) ? 11 : previous;
        switch (r[0]) {
            case 0x52:
                return 13;
            case 0x51:
                return 14;
            case 0x50:
                return 15;
            case 0x4F:
                return 16;
            case 0xE3:
                return 12;
            case 0xFF:
                return 17;
            default:
                return code;
        }
    }
    const bool macroKind = kind == TKeyRecord::KindOneTime ||
                           kind == TKeyRecord::KindRepeatWhileHeld ||
                           kind == TKeyRecord::KindRepeatUntilNextKey;
    // Any other record keeps the previous code, so a slot cleared by clearKeys stays at 0.
    if (macroKind && r[0] != 0) return 1;
    return previous;
}

void KeyboardModel::deriveFunctionCodes() {
    for (TProfile& profile : config.profiles) {
        for (TKeySlot& key : profile.keys) {
            key.functionCode = derivedFunctionCode(key.keyRecord, key.functionCode);
        }
    }
}

void KeyboardModel::setLaunchCodes() {
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (std::size_t s = 0; s < SlotCount; ++s) slot({p, s}).launchCode = launchCodeOf({p, s});
    }
}

std::optional<SlotAddress> KeyboardModel::slotWithLaunchCode(std::uint8_t launchCode) const {
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (std::size_t s = 0; s < SlotCount; ++s) {
            // Only the low byte of launchCode is compared. Slots are tried profile by profile, and
            // the first match wins.
            if ((slot({p, s}).launchCode & 0xFFu) == launchCode) return SlotAddress{p, s};
        }
    }
    return std::nullopt;
}

void KeyboardModel::setLightSettingsFromBytes() {
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        // Profile p's group starts at LightBytesPerProfile * p and holds red, green, blue, logo
        // and level in that order.
        const std::uint8_t* group = &lightBytes[LightBytesPerProfile * p];
        TLightSettings& light = config.profiles[p].light;
        light.red = group[0];
        light.green = group[1];
        light.blue = group[2];
        light.logo = group[3];
        light.level = group[4];
    }
}

void KeyboardModel::setLightBytesFromSettings(std::size_t profile) {
    const TLightSettings& light = config.profiles[profile].light;
    std::uint8_t* group = &lightBytes[LightBytesPerProfile * profile];
    group[0] = static_cast<std::uint8_t>(light.red);
    group[1] = static_cast<std::uint8_t>(light.green);
    group[2] = static_cast<std::uint8_t>(light.blue);
    group[3] = light.logo;
    group[4] = light.level;
}

}  // namespace stormcrest::core
