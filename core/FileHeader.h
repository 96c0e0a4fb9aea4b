#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace stormcrest::core {

// The 16-unit UTF-16 header at the start of the store, profile and macro files. Readers look
// only at units 0 to 3 and 5; the other units are written but never checked.
class FileHeader {
  public:
    static constexpr std::size_t Size = 32;
    using Units = std::array<char16_t, 16>;

    static const Units& configuration();  // ".ZN3" 0 'P' 40
    static const Units& macro();          // ".ZN1" 0 'M' 1

    static void write(const Units& header, std::span<std::uint8_t> out);
    // True when units 0 to 3 and 5 of the bytes match those of the header.
    static bool matches(const Units& header, std::span<const std::uint8_t> in);
};

}  // namespace stormcrest::core
