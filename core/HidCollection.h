#pragma once

#include <cstdint>

namespace stormcrest::core {

// A top-level HID collection, named by usage page and usage.
struct HidCollection {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;

    friend bool operator==(const HidCollection&, const HidCollection&) = default;
};

// Writes go to the vendor collection 0xFF00/0xFF00; reads and the status query to 0xFF00/2,
// where the replies also come from. Changes made on the keyboard itself are announced on 0x0C/3.
inline constexpr HidCollection WriteCollection{0xFF00, 0xFF00};
inline constexpr HidCollection ReadCollection{0xFF00, 0x0002};
inline constexpr HidCollection NoticeCollection{0x000C, 0x0003};
// The pop-up watches the consumer collection for media keys.
inline constexpr HidCollection ConsumerCollection{0x000C, 0x0001};

}  // namespace stormcrest::core
