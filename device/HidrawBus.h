#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "device/HidBus.h"
#include "device/UdevMonitor.h"

namespace device {

// The kernel's hidraw nodes. Devices are listed from sysfs, so a node that cannot be opened
// still shows with its identifiers and report descriptor. Hot-plug comes from a udev monitor
// on the "hidraw" subsystem, made when first asked for.
//
// vendorId/productId come from HID_ID in the HID device's uevent. version is the USB device's
// bcdDevice, 0 when the device is not on USB: hidraw's HIDIOCGRAWINFO carries no version.
class HidrawBus : public HidBus {
  public:
    HidrawBus();
    // For tests: a stand-in for /sys/class/hidraw and for /dev.
    HidrawBus(std::filesystem::path sysfsRoot, std::filesystem::path devRoot);
    ~HidrawBus() override;
    HidrawBus(const HidrawBus&) = delete;
    HidrawBus& operator=(const HidrawBus&) = delete;

    // In numeric order of the node (hidraw2 before hidraw10).
    std::vector<HidDeviceInfo> devices() override;
    // Only hidraw nodes; nullptr for other paths and for nodes that cannot be opened.
    std::unique_ptr<HidPort> open(const std::string& nodePath) override;
    int hotplugFd() override;
    std::vector<HotplugEvent> readHotplugEvents() override;

  private:
    std::vector<std::string> nodeNames() const;
    std::optional<HidDeviceInfo> describe(const std::string& name) const;
    std::filesystem::path hidDeviceOf(const std::string& name) const;
    UdevMonitor& monitor();

    std::filesystem::path sysfsRoot_;
    std::filesystem::path devRoot_;
    std::unique_ptr<UdevMonitor> monitor_;
};

}  // namespace device
