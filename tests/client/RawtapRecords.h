#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/HidCollection.h"
#include "rawtap/Rawtap.h"

// The two records of one input message as Rawtap fills them: the first eight bytes of the
// report, repeated in bytes 8 to 15.
struct RawtapRecords {
    RawtapRecords(std::uint16_t vendorId, std::uint16_t productId,
                  stormcrest::core::HidCollection collection,
                  const std::array<std::uint8_t, 8>& report) {
        source.vendorId = vendorId;
        source.productId = productId;
        source.usagePage = collection.usagePage;
        source.usage = collection.usage;
        std::copy(report.begin(), report.end(), bytes.bytes);
        std::copy(report.begin(), report.end(), bytes.bytes + report.size());
    }

    std::uintptr_t wParam() const { return reinterpret_cast<std::uintptr_t>(&source); }
    std::intptr_t lParam() const { return reinterpret_cast<std::intptr_t>(&bytes); }

    HidInputSource source{};
    HidInputBytes bytes{};
};
