#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stormcrest::core {

// Key numbers 1..104 of the main key field and the keyboard's own code for each key.
class KeyCodeTable {
  public:
    static constexpr std::int32_t KeyCount = 104;
    static constexpr std::uint8_t NoKey = 0xFF;

    // Device code of key n; NoKey for 0 and for any number outside 1..104.
    static std::uint8_t deviceCode(std::int32_t keyNumber);
    // Key number whose device code is c, if any.
    static std::optional<std::int32_t> keyNumber(std::uint8_t deviceCode);
    // The printed label of key n ("Esc", "F1", ...); empty outside 1..104.
    static std::u16string_view label(std::int32_t keyNumber);
};

}  // namespace stormcrest::core
