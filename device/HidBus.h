#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/HidDeviceInfo.h"
#include "device/HidPort.h"
#include "device/HotplugEvent.h"

namespace device {

// A source of HID devices: the kernel's hidraw nodes, or running keyboard emulators.
class HidBus {
  public:
    virtual ~HidBus() = default;

    // Present devices in a stable order.
    virtual std::vector<HidDeviceInfo> devices() = 0;
    // nullptr when the device cannot be opened.
    virtual std::unique_ptr<HidPort> open(const std::string& nodePath) = 0;

    // A descriptor that polls readable when hot-plug events wait (-1 when the bus has no
    // hot-plug); readHotplugEvents drains them without blocking.
    virtual int hotplugFd() = 0;
    virtual std::vector<HotplugEvent> readHotplugEvents() = 0;
};

}  // namespace device
