/*
 * Encodes unsigned and signed integers into a borrowed byte span, least significant byte first, at
 * caller-given offsets; the span must outlive the writer and offsets are not checked.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace stormcrest::core {

// Writes little-endian fields at fixed offsets of a buffer that the caller sized.
class ByteWriter {
  public:
    explicit ByteWriter(std::span<std::uint8_t> out) : out_(out) {}

    void u8(std::size_t offset, std::uint8_t value) { out_[offset] = value; }
    void u16(std::size_t offset, std::uint16_t value) {
        out_[offset] = static_cast<std::uint8_t>(value);
        out_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void u32(std::size_t offset, std::uint32_t value) {
        // Shifts right by 0, 8, 16 and 24 and keeps the low byte each time: 0x12345678 becomes 78
        // 56 34 12.
        for (std::size_t i = 0; i < 4; ++i)
            out_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void i32(std::size_t offset, std::int32_t value) {
        u32(offset, static_cast<std::uint32_t>(value));
    }

  private:
    std::span<std::uint8_t> out_;
};

}  // namespace stormcrest::core
