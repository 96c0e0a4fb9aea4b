#pragma once

#include <array>
#include <cstdint>

#include "core/MemoryMap.h"
#include "core/ReportIds.h"

namespace stormcrest::core {

// The 8-byte feature report every command travels in: command, address (little-endian),
// five data bytes. A write stores its five bytes at five consecutive addresses.
struct CommandReport {
    static constexpr std::uint8_t WriteCommand = WriteFeatureReportId;
    static constexpr std::uint8_t ReadCommand = ReadFeatureReportId;
    using Data = std::array<std::uint8_t, MemoryMap::WriteLength>;

    std::array<std::uint8_t, ReportLength> bytes{};

    static CommandReport write(std::uint16_t address, const Data& data);
    static CommandReport read(std::uint16_t address);
    static CommandReport statusQuery();

    std::uint8_t command() const { return bytes[0]; }
    std::uint16_t address() const { return static_cast<std::uint16_t>(bytes[1] | (bytes[2] << 8)); }

    friend bool operator==(const CommandReport&, const CommandReport&) = default;
};

static_assert(FirstDataByte + MemoryMap::WriteLength == ReportLength);

}  // namespace stormcrest::core
