/*
 * Turns a key record's byte values into fixed words for listings: hex bytes, function captions,
 * key names and repeat modes. Each falls back to a word that shows the raw value when its lookup
 * finds nothing.
 */
#include "core/RecordWords.h"

#include <cstdio>

#include "core/FunctionCode.h"
#include "core/FunctionTable.h"
#include "core/HidUsageNames.h"
#include "core/TKeyRecord.h"
#include "core/TextCodec.h"

namespace stormcrest::core {

std::string RecordWords::hexByte(std::uint8_t value) {
    char text[8];
    // Eight chars hold "0x", two hex digits and the terminator with room to spare; 31 gives
    // "0x1F".
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

std::string RecordWords::function(std::int32_t code) {
    if (code == static_cast<std::int32_t>(FunctionCode::None)) return "none";
    const auto info = FunctionTable::find(code);
    // A code with no table entry, such as 999, reads "invalid (999)".
    if (!info) return "invalid (" + std::to_string(code) + ")";
    return TextCodec::toUtf8(info->caption);
}

std::string RecordWords::usage(std::uint8_t usage) {
    const auto name = HidUsageNames::name(usage);
    return name.empty() ? "usage " + hexByte(usage) : TextCodec::toUtf8(name);
}

std::string RecordWords::repeatMode(std::uint8_t kind) {
    switch (kind) {
        case TKeyRecord::KindOneTime:
            return "one-time";
        case TKeyRecord::KindRepeatWhileHeld:
            return "repeat while held";
        case TKeyRecord::KindRepeatUntilNextKey:
            return "repeat until next key";
        default:
            return "kind " + hexByte(kind);
    }
}

}  // namespace stormcrest::core
