#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace device {

// One HID device as a bus lists it: a hidraw node or an emulated keyboard. The report
// descriptor says which top-level collections it has.
struct HidDeviceInfo {
    std::string nodePath;  // "/dev/hidraw3" or "emu:/run/user/1000/stormemu/keyboard.sock"
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t version = 0;
    std::vector<std::uint8_t> reportDescriptor;
    // False when the node exists but cannot be opened (permissions): its collections then
    // count in the device table as interfaces that failed to open.
    bool openable = true;
};

}  // namespace device
