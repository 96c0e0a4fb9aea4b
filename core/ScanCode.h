#pragma once

#include <cstdint>

namespace stormcrest::core {

// A key's PC scan code of set 1; extended keys are those sent with the E0 prefix.
struct ScanCode {
    std::uint8_t code = 0;
    bool extended = false;

    friend bool operator==(const ScanCode&, const ScanCode&) = default;
};

}  // namespace stormcrest::core
