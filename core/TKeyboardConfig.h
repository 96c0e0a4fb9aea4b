/*
 * Holds the keyboard's whole configuration as a fixed array of profiles, compared member by
 * member.
 */
#pragma once

#include <array>
#include <cstddef>

#include "core/TProfile.h"

namespace stormcrest::core {

inline constexpr std::size_t ProfileCount = 5;
// 5 × 14 = 70 slots.
inline constexpr std::size_t TotalSlotCount = ProfileCount * SlotCount;

struct TKeyboardConfig {
    std::array<TProfile, ProfileCount> profiles{};

    friend bool operator==(const TKeyboardConfig&, const TKeyboardConfig&) = default;
};

}  // namespace stormcrest::core
