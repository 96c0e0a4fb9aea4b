/*
 * One profile: fourteen programmable key slots plus its backlight settings, compared member by
 * member through the defaulted equality.
 */
#pragma once

#include <array>
#include <cstddef>

#include "core/TKeySlot.h"
#include "core/TLightSettings.h"

namespace stormcrest::core {

inline constexpr std::size_t SlotCount = 14;

struct TProfile {
    std::array<TKeySlot, SlotCount> keys{};
    TLightSettings light{};

    friend bool operator==(const TProfile&, const TProfile&) = default;
};

}  // namespace stormcrest::core
