#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// The attribute files the kernel publishes under /sys for hidraw nodes and the devices behind
// them: enough to list a device without opening its node.
class HidrawSysfs {
  public:
    struct HidId {
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
    };

    // "hidraw12" gives 12; nullopt for any other name.
    static std::optional<unsigned> nodeNumber(std::string_view name);
    // Vendor and product from the HID_ID=BBBB:VVVVVVVV:PPPPPPPP line of a HID device's uevent.
    static std::optional<HidId> hidId(std::string_view uevent);
    // The whole file; nullopt when it cannot be read or holds more than limit bytes.
    static std::optional<std::string> readFile(const std::filesystem::path& file,
                                               std::size_t limit);
    // The report descriptor is at most 4096 bytes (HID_MAX_DESCRIPTOR_SIZE).
    static constexpr std::size_t MaxDescriptorSize = 4096;
    // A HID device's report descriptor; nullopt when unreadable or too long.
    static std::optional<std::vector<std::uint8_t>> reportDescriptor(
        const std::filesystem::path& hidDevice);
    // The USB device a HID device belongs to (two levels up, past the interface), or an empty
    // path when it is not on USB (uhid, Bluetooth, I2C).
    static std::filesystem::path usbDeviceOf(const std::filesystem::path& hidDevice);
    // The first line of a text attribute, decoded from UTF-8; nullopt when absent.
    static std::optional<std::u16string> textAttribute(const std::filesystem::path& file);
    // A hexadecimal attribute such as bcdDevice ("0110").
    static std::optional<std::uint16_t> hexAttribute(const std::filesystem::path& file);
    // Each byte that does not start a well-formed sequence becomes U+FFFD, so a damaged name
    // stays visibly damaged.
    static std::u16string utf8ToUtf16(std::string_view utf8);
};

}  // namespace device
