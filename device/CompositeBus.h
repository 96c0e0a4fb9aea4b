#pragma once

#include <memory>
#include <vector>

#include "device/HidBus.h"

namespace device {

// Several buses seen as one: their devices in bus order, one hot-plug descriptor for all.
class CompositeBus : public HidBus {
  public:
    explicit CompositeBus(std::vector<std::unique_ptr<HidBus>> buses);
    ~CompositeBus() override;
    CompositeBus(const CompositeBus&) = delete;
    CompositeBus& operator=(const CompositeBus&) = delete;

    // The kernel's devices and the running emulators; STORMCREST_HID_BUSES ("hidraw",
    // "emulator" or both, comma-separated) narrows the choice.
    static std::unique_ptr<HidBus> createDefault();

    std::vector<HidDeviceInfo> devices() override;
    std::unique_ptr<HidPort> open(const std::string& nodePath) override;
    int hotplugFd() override;
    std::vector<HotplugEvent> readHotplugEvents() override;

  private:
    std::vector<std::unique_ptr<HidBus>> buses_;
    int epoll_ = -1;
};

}  // namespace device
