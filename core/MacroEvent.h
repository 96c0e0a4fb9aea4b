#pragma once

#include <cstdint>

namespace stormcrest::core {

// One event of a key record: a keyboard usage and a flags byte.
struct MacroEvent {
    static constexpr std::uint8_t ReleaseFlag = 0x80;
    static constexpr std::uint8_t LastEventFlag = 0x40;
    static constexpr std::uint8_t DelayMask = 0x3F;
    static constexpr std::uint8_t MaxDelayCode = 63;  // 6.3 s

    std::uint8_t code = 0;
    std::uint8_t flags = 0;

    bool empty() const { return code == 0; }
    bool released() const { return (flags & ReleaseFlag) != 0; }
    bool last() const { return (flags & LastEventFlag) != 0; }
    std::uint8_t delayCode() const { return flags & DelayMask; }

    friend bool operator==(const MacroEvent&, const MacroEvent&) = default;
};

}  // namespace stormcrest::core
