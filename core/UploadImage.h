#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/CarryBytes.h"
#include "core/CommandReport.h"
#include "core/KeyboardModel.h"
#include "core/MemoryMap.h"

namespace stormcrest::core {

// The key area as an upload writes it, offset = address - 4; all zero until records are placed.
class UploadImage {
  public:
    // The profile's fourteen records, and the next profile's first record: the profile's last
    // write carries one byte of it, which this way keeps its current value.
    void placeProfile(const KeyboardModel& model, std::size_t profile);
    // Five bytes from offset; past the key area, what was last read there.
    CommandReport::Data bytesAt(std::size_t offset, const CarryBytes& carry) const;

  private:
    void place(const KeyboardModel& model, SlotAddress at);

    std::array<std::uint8_t, MemoryMap::KeyAreaSize> bytes_{};
};

}  // namespace stormcrest::core
