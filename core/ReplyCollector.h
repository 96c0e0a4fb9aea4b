#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/KeyboardModel.h"
#include "core/MemoryMap.h"

namespace stormcrest::core {

// Gathers the replies of a key-area read-back into key records. Each record takes nine reads:
// 45 bytes arrive, 41 are kept and the next read starts at the next record.
class ReplyCollector {
  public:
    using Data = std::array<std::uint8_t, MemoryMap::WriteLength>;

    // From the first offset to the end offset of the key area: all of it, or one profile's.
    void start(std::size_t first = 0, std::size_t end = MemoryMap::KeyAreaSize);
    void collect(const Data& data, KeyboardModel& model);

    // Offset into the key area (address - 4) of the next read.
    std::size_t offset() const { return offset_; }
    // Bytes of the range read so far.
    std::size_t done() const { return offset_ - first_; }
    std::uint16_t nextAddress() const {
        return static_cast<std::uint16_t>(MemoryMap::KeyAreaStart + offset_);
    }
    // The extra read past the range has been answered.
    bool complete() const { return offset_ > end_; }
    // The range is the whole key area, not one profile's.
    bool wholeArea() const { return first_ == 0 && end_ == MemoryMap::KeyAreaSize; }

  private:
    void storeRecord(KeyboardModel& model);

    std::array<std::uint8_t, 45> buffer_{};
    std::size_t offset_ = 0;
    std::size_t first_ = 0;
    std::size_t end_ = MemoryMap::KeyAreaSize;
    std::size_t recordStart_ = 0;
    std::size_t length_ = 0;
    std::size_t profile_ = 0;
    std::size_t slot_ = 0;
};

}  // namespace stormcrest::core
