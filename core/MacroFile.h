/*
 * Gives the layout of the macro file and the image it carries: one key record with its slot name.
 * parse() and serialize() convert this image to and from bytes, and fromSlot() takes it from a key
 * slot.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/FileFault.h"
#include "core/TKeySlot.h"

namespace stormcrest::core {

// A .T1M file: one macro key's record and name (1952 bytes).
class MacroFile {
  public:
    static constexpr std::size_t Size = 1952;
    static constexpr std::size_t ReadLimit = 64 * 1024;
    static constexpr std::size_t SecondBlockOffset = 32;
    static constexpr std::size_t SlotImageOffset = 288;

    struct Image {
        TKeyRecord record{};
        SlotName name{};

        friend bool operator==(const Image&, const Image&) = default;
    };
    struct Parsed {
        std::optional<Image> image;
        // As parse() fills them, fault is None exactly when image holds a value.
        FileFault fault = FileFault::None;
    };

    static Parsed parse(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> serialize(const Image& image);
    static Image fromSlot(const TKeySlot& slot) { return {slot.keyRecord, slot.name}; }
};

}  // namespace stormcrest::core
