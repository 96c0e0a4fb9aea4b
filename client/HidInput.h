#pragma once

#include <array>
#include <cstdint>

#include "core/HidCollection.h"
#include "core/ReportIds.h"

namespace client {

// One input report as Rawtap's message carries it: the sending product, the collection it came
// from and the report's first bytes, the report identifier first (a report without one starts
// with its data); zero where the report is shorter. The sending vendor last.
struct HidInput {
    std::uint16_t productId = 0;
    stormcrest::core::HidCollection collection;
    std::array<std::uint8_t, stormcrest::core::ReportLength> bytes{};
    std::uint16_t vendorId = 0;

    // Copies what the message's two records hold: they live only while it is handled.
    static HidInput unpack(std::uintptr_t source, std::intptr_t bytes);
    // The sending vendor, for a program that watches other devices' collections too.
    static std::uint16_t vendorOf(std::uintptr_t source);

    friend bool operator==(const HidInput&, const HidInput&) = default;
};

}  // namespace client
