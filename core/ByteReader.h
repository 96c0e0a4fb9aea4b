/*
 * Decodes little-endian unsigned and signed integers from a borrowed byte span at caller-given
 * offsets; the span is not owned, must outlive the reader, and indexing is unchecked.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace stormcrest::core {

// Reads little-endian fields at fixed offsets; the caller has checked the buffer's length.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}

    std::uint8_t u8(std::size_t offset) const { return in_[offset]; }
    std::uint16_t u16(std::size_t offset) const {
        return static_cast<std::uint16_t>(in_[offset] | (in_[offset + 1] << 8));
    }
    std::uint32_t u32(std::size_t offset) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(in_[offset + i]) << (8 * i);
        return value;
    }
    // Reads the same four bytes as two's complement, so FF FF FF FF reads as -1.
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

  private:
    std::span<const std::uint8_t> in_;
};

}  // namespace stormcrest::core
