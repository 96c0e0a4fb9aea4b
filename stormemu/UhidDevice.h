#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "device/EmulatorWire.h"
#include "stormemu/UhidRequest.h"

struct uhid_event;

namespace stormemu {

// A kernel HID device made through /dev/uhid, so hidraw clients meet the emulator as a real
// keyboard. Closing the file removes the device.
class UhidDevice {
  public:
    // Throws std::runtime_error with the reason when the node cannot be opened.
    explicit UhidDevice(const std::filesystem::path& node = "/dev/uhid");
    ~UhidDevice();
    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;

    void create(const device::wire::DeviceDescription& description, std::string_view name);
    void destroy();
    bool created() const { return created_; }
    int fd() const { return fd_; }

    // The next report request, or nullopt when none is waiting or the event needs no answer.
    std::optional<UhidRequest> readRequest();
    void replySetReport(std::uint32_t id, bool ok);
    void replyGetReport(std::uint32_t id, bool ok, std::span<const std::uint8_t> report);
    void sendInput(std::span<const std::uint8_t> report);

  private:
    void write(const uhid_event& event);

    int fd_ = -1;
    bool created_ = false;
};

}  // namespace stormemu
