#pragma once

#include <cstdint>

namespace stormcrest::core {

// What a programmable key does; the number is also the number of the menu item that assigns it.
enum class FunctionCode : std::int32_t {
    None = 0,
    Macro = 1,
    Cut = 2,
    Copy = 3,
    Paste = 4,
    Undo = 5,
    All = 6,
    Find = 7,
    New = 8,
    Print = 9,
    Save = 10,
    Launch = 11,
    Lock = 12,
    Up = 13,
    Down = 14,
    Left = 15,
    Right = 16,
    Default = 17,
};

inline constexpr std::int32_t LastFunctionCode = 17;

}  // namespace stormcrest::core
