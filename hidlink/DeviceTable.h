#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/HidBus.h"
#include "hidlink/HidDeviceEntry.h"

namespace hidlink {

// The table of the last enumeration: one entry per top-level collection of every device, in
// the bus's order, and the first ten entries that are the keyboard's configured collection.
class DeviceTable {
  public:
    static constexpr std::size_t MatchCapacity = 10;

    static DeviceTable enumerate(device::HidBus& bus);

    std::vector<HidDeviceEntry>& entries() { return entries_; }
    const std::vector<HidDeviceEntry>& entries() const { return entries_; }
    const std::vector<std::size_t>& matches() const { return matches_; }

    void match(std::uint16_t vendorId, std::uint16_t productId, std::uint32_t usagePage,
               std::uint32_t usage);

  private:
    std::vector<HidDeviceEntry> entries_;
    std::vector<std::size_t> matches_;
};

}  // namespace hidlink
