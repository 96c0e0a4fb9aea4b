#pragma once

#include <cstdint>

namespace stormcrest::core {

// A backlight colour as the keyboard takes it: red, green and blue, 0..255 each.
struct LightColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const LightColour&, const LightColour&) = default;
};

}  // namespace stormcrest::core
