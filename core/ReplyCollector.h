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

    void start();
    void collect(const Data& data, KeyboardModel& model);

    // Offset into the key area (address - 4) of the next read.
    std::size_t offset() const { return offset_; }
    std::uint16_t nextAddress() const {
        return static_cast<std::uint16_t>(MemoryMap::KeyAreaStart + offset_);
    }
    // The extra read past the key area has been answered.
    bool complete() const { return offset_ > MemoryMap::KeyAreaSize; }

  private:
    void storeRecord(KeyboardModel& model);

    std::array<std::uint8_t, 45> buffer_{};
    std::size_t offset_ = 0;
    std::size_t recordStart_ = 0;
    std::size_t length_ = 0;
    std::size_t profile_ = 0;
    std::size_t slot_ = 0;
};

}  // namespace stormcrest::core
