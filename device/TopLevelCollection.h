#pragma once

#include <cstdint>
#include <vector>

namespace device {

// One top-level collection of a report descriptor, with the reports that belong to it.
// Lengths count the report identifier byte, a 0 for a device without identifiers (HidPort).
struct TopLevelCollection {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    std::vector<std::uint8_t> inputReportIds;
    std::vector<std::uint8_t> outputReportIds;
    std::vector<std::uint8_t> featureReportIds;
    std::uint16_t inputReportLength = 0;  // longest input report
    std::uint16_t outputReportLength = 0;
    std::uint16_t featureReportLength = 0;
    std::uint16_t featureButtonCaps = 0;  // feature main items that are arrays or 1-bit fields
    std::uint16_t featureValueCaps = 0;   // other feature main items
};

}  // namespace device
