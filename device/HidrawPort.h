#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "device/HidPort.h"

namespace device {

// An open hidraw node. Feature reports go through the HIDIOCSFEATURE/HIDIOCGFEATURE ioctls;
// input reports are read() from the node, one report per read. The ioctls take a 0 in front of
// the reports of a device without report identifiers, but read() gives its reports without one.
//
// Strings: hidraw has no ioctl for string descriptors by index, so they come from the sysfs
// attributes of the USB device the node belongs to: index 1 = manufacturer, 2 = product,
// 3 = serial. Any other index, and devices not on USB (uhid, Bluetooth, I2C), give nullopt.
class HidrawPort : public HidPort {
  public:
    // nullptr when the node cannot be opened read-write. hidDevice is the node's sysfs device
    // folder ("/sys/class/hidraw/hidraw3/device"), where its strings and its report descriptor
    // are found.
    static std::unique_ptr<HidrawPort> open(const std::filesystem::path& node,
                                            const std::filesystem::path& hidDevice);
    // Takes ownership of fd, which should be non-blocking. numberedReports: the device's input
    // reports carry their identifier (ReportDescriptorParser::numbersReports).
    HidrawPort(int fd, std::filesystem::path hidDevice, bool numberedReports);
    ~HidrawPort() override;
    HidrawPort(const HidrawPort&) = delete;
    HidrawPort& operator=(const HidrawPort&) = delete;

    bool sendFeatureReport(std::span<const std::uint8_t> report) override;
    bool getFeatureReport(std::span<std::uint8_t> report) override;
    std::optional<std::u16string> manufacturer() override;
    std::optional<std::u16string> indexedString(int index) override;
    int inputFd() const override { return fd_; }
    // Up to 64 bytes of the device's, behind a 0 when its reports are not numbered: nullopt on
    // EAGAIN or EINTR, an empty vector when the device is gone (end of file, ENODEV, EIO or any
    // other error).
    std::optional<std::vector<std::uint8_t>> readInputReport() override;

    static constexpr std::size_t MaxInputReport = 64;
    static constexpr int ManufacturerIndex = 1;
    static constexpr int ProductIndex = 2;
    static constexpr int SerialIndex = 3;

  private:
    int fd_ = -1;
    std::filesystem::path hidDevice_;
    bool numberedReports_ = true;
};

}  // namespace device
