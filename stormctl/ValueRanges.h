#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/FunctionCode.h"
#include "core/KeyCodeTable.h"
#include "core/LightBytes.h"
#include "core/TLightSettings.h"

namespace stormctl {

// The values a configuration may hold for the keyboard and the program: show marks the others
// invalid, dump writes them as 0, build and upload refuse them.
class ValueRanges {
  public:
    struct Range {
        std::string_view name;
        std::int64_t maximum;  // the minimum is 0

        constexpr bool contains(std::int64_t value) const { return value >= 0 && value <= maximum; }
        // "logo 255 is out of range 0..1"
        std::string outOfRange(std::int64_t value) const;
    };

    static constexpr Range Function{"function", stormcrest::core::LastFunctionCode};
    // A bound key's number, 0 when unbound.
    static constexpr Range BoundKey{"key", stormcrest::core::KeyCodeTable::KeyCount};
    // Red, green, blue, logo and level, in the order a profile's lighting holds them.
    static constexpr std::array<Range, stormcrest::core::LightBytesPerProfile> Lighting = {{
        {"red", 255},
        {"green", 255},
        {"blue", 255},
        {"logo", 1},
        {"level", stormcrest::core::TLightSettings::MaxLevel},
    }};
};

}  // namespace stormctl
