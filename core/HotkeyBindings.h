#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace stormcrest::core {

// Keys 11 to 14 of every profile bound to a key of the main field: entry 4 * profile + k
// holds the key number (1..104) bound to hotkey 11 + k, or 0 when unbound.
inline constexpr std::size_t BindingsPerProfile = 4;
inline constexpr std::size_t FirstBoundSlot = 10;
using HotkeyBindings = std::array<std::int32_t, 20>;

}  // namespace stormcrest::core
