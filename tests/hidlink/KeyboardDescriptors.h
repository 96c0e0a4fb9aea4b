#pragma once

#include <cstdint>
#include <vector>

namespace hidlinktest {

// A vendor collection 0xFF00/usage with one 8-byte feature report, and an 8-byte input report
// when inputId is not 0.
inline std::vector<std::uint8_t> vendorCollection(std::uint16_t usage, std::uint8_t featureId,
                                                  std::uint8_t inputId = 0) {
    // clang-format off
    std::vector<std::uint8_t> bytes{
        0x06, 0x00, 0xFF, 0x0A, static_cast<std::uint8_t>(usage & 0xFF),
        static_cast<std::uint8_t>(usage >> 8), 0xA1, 0x01,  // usage page, usage, collection
        0x85, featureId, 0x09, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x07,
        0xB1, 0x02};  // feature
    // clang-format on
    if (inputId != 0) {
        const std::vector<std::uint8_t> input{0x85, inputId, 0x09, 0x02, 0x81, 0x02};
        bytes.insert(bytes.end(), input.begin(), input.end());
    }
    bytes.push_back(0xC0);
    return bytes;
}

// A collection without report identifiers: a 7-byte feature report and an 8-byte input report.
inline std::vector<std::uint8_t> unnumberedCollection(std::uint16_t usagePage,
                                                      std::uint16_t usage) {
    // clang-format off
    return {
        0x06, static_cast<std::uint8_t>(usagePage & 0xFF), static_cast<std::uint8_t>(usagePage >> 8),
        0x0A, static_cast<std::uint8_t>(usage & 0xFF), static_cast<std::uint8_t>(usage >> 8),
        0xA1, 0x01,  // usage page, usage, collection
        0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x07, 0x09, 0x01, 0xB1, 0x02,  // feature
        0x95, 0x08, 0x09, 0x02, 0x81, 0x02,  // input
        0xC0};
    // clang-format on
}

inline std::vector<std::uint8_t> repeated(const std::vector<std::uint8_t>& collection, int times) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < times; ++i) bytes.insert(bytes.end(), collection.begin(), collection.end());
    return bytes;
}

}  // namespace hidlinktest
