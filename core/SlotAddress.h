#pragma once

#include <cstddef>

namespace stormcrest::core {

// A profile index (0..4) and a slot index (0..13).
struct SlotAddress {
    std::size_t profile = 0;
    std::size_t slot = 0;

    friend bool operator==(const SlotAddress&, const SlotAddress&) = default;
};

}  // namespace stormcrest::core
