#pragma once

#include <cstdint>

#include "core/HidCollection.h"

namespace stormcrest::core {

// Who sent an input report, and on which of its collections.
struct InputSource {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    HidCollection collection;

    friend bool operator==(const InputSource&, const InputSource&) = default;
};

}  // namespace stormcrest::core
