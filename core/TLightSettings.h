#pragma once

#include <array>
#include <cstdint>

namespace stormcrest::core {

// A profile's backlight as the upload sends it and the backlight dialog edits it.
struct TLightSettings {
    static constexpr std::uint8_t MaxLevel = 3;

    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    std::uint8_t logo = 0;   // 0 off, 1 on
    std::uint8_t level = 0;  // 0 off .. 3 high
    std::array<std::uint8_t, 2> reserved{};

    friend bool operator==(const TLightSettings&, const TLightSettings&) = default;
};

}  // namespace stormcrest::core
