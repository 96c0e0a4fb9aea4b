#pragma once

#include <array>
#include <cstdint>

namespace stormcrest::core {

// The 8-byte feature report every command travels in: command, address (little-endian),
// five data bytes. A write stores its five bytes at five consecutive addresses.
struct CommandReport {
    static constexpr std::uint8_t WriteCommand = 3;
    static constexpr std::uint8_t ReadCommand = 4;
    using Data = std::array<std::uint8_t, 5>;

    std::array<std::uint8_t, 8> bytes{};

    static CommandReport write(std::uint16_t address, const Data& data);
    static CommandReport read(std::uint16_t address);
    static CommandReport statusQuery();

    std::uint8_t command() const { return bytes[0]; }
    std::uint16_t address() const { return static_cast<std::uint16_t>(bytes[1] | (bytes[2] << 8)); }

    friend bool operator==(const CommandReport&, const CommandReport&) = default;
};

}  // namespace stormcrest::core
