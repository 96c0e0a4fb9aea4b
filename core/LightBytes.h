#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace stormcrest::core {

// The packed lighting, 5 bytes per profile (red, green, blue, logo, level): the copy that
// the store files write and that the keyboard's lighting area is read into.
inline constexpr std::size_t LightBytesPerProfile = 5;
using LightBytes = std::array<std::uint8_t, 25>;

}  // namespace stormcrest::core
