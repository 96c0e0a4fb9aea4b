/*
 * Converts between repeat kind bytes and choices 0..2 as the offset from the one-time kind byte.
 */
#include "core/RepeatMode.h"

#include "core/TKeyRecord.h"

namespace stormcrest::core {

std::optional<int> RepeatMode::choiceNamedBy(std::uint8_t kind) {
    if (kind < TKeyRecord::KindOneTime || kind > TKeyRecord::KindRepeatUntilNextKey)
        return std::nullopt;
    return kind - TKeyRecord::KindOneTime;
}

std::uint8_t RepeatMode::kindOf(int choice) {
    // Choices outside 0..2 fall back to one-time rather than failing.
    if (choice < 0 || choice >= Choices) return TKeyRecord::KindOneTime;
    return static_cast<std::uint8_t>(TKeyRecord::KindOneTime + choice);
}

}  // namespace stormcrest::core
