#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/HidPort.h"

namespace hidlink {

// One top-level collection found by the last enumeration. An interface that failed to open keeps
// its place in the table with an empty path and all numbers zero, so it can never match.
struct HidDeviceEntry {
    std::shared_ptr<device::HidPort> port;  // open handle; shared with a running reader
    std::string interfacePath;              // node path and collection number
    std::string nodePath;
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t version = 0;
    std::uint16_t featureButtonCaps = 0;
    std::uint16_t featureValueCaps = 0;
    std::uint16_t inputReportLength = 0;
    std::uint16_t outputReportLength = 0;
    std::uint16_t featureReportLength = 0;
    std::vector<std::uint8_t> inputReportIds;  // a reader hands on only these reports

    bool isOpen() const { return port != nullptr; }
    bool empty() const { return interfacePath.empty(); }
    bool hasUsage(std::uint32_t page, std::uint32_t use) const {
        return !empty() && usagePage == page && usage == use;
    }
};

}  // namespace hidlink
