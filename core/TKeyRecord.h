#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace stormcrest::core {

// The 41-byte record the keyboard stores for one programmable key: 20 two-byte events
// (code, flags) and a kind byte.
struct TKeyRecord {
    static constexpr std::size_t Size = 41;
    static constexpr std::size_t EventCount = 20;
    static constexpr std::size_t KindOffset = 40;

    // Kind byte values.
    static constexpr std::uint8_t KindCleared = 0x00;
    static constexpr std::uint8_t KindOneTime = 0xA0;
    static constexpr std::uint8_t KindRepeatWhileHeld = 0xA1;
    static constexpr std::uint8_t KindRepeatUntilNextKey = 0xA2;
    static constexpr std::uint8_t KindFixedSequence = 0xB0;

    std::array<std::uint8_t, Size> bytes{};

    std::uint8_t kind() const { return bytes[KindOffset]; }
    void setKind(std::uint8_t kind) { bytes[KindOffset] = kind; }
    std::uint8_t eventCode(std::size_t position) const { return bytes[2 * position]; }
    std::uint8_t eventFlags(std::size_t position) const { return bytes[2 * position + 1]; }

    friend bool operator==(const TKeyRecord&, const TKeyRecord&) = default;
};

static_assert(sizeof(TKeyRecord) == TKeyRecord::Size);

}  // namespace stormcrest::core
