#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace device {

// An open HID device. Every report starts with its report identifier, feature and input alike;
// for a device without identifiers that byte is 0, and the port puts it in front of the input
// reports the device sends without it.
class HidPort {
  public:
    virtual ~HidPort() = default;

    virtual bool sendFeatureReport(std::span<const std::uint8_t> report) = 0;
    // report[0] holds the wanted report identifier on entry; filled on success.
    virtual bool getFeatureReport(std::span<std::uint8_t> report) = 0;
    virtual std::optional<std::u16string> manufacturer() = 0;
    virtual std::optional<std::u16string> indexedString(int index) = 0;

    // For input: a descriptor that polls readable when an input report waits, and a
    // non-blocking read of one report (report identifier first). nullopt when none waits;
    // an empty vector when the device has gone.
    virtual int inputFd() const = 0;
    virtual std::optional<std::vector<std::uint8_t>> readInputReport() = 0;
};

}  // namespace device
