#pragma once

#include <cstdint>

namespace stormcrest::core {

// One key going down or up, as the recorder takes it: the key's usage (0 when it has none), and
// the time the display server stamped on it.
struct KeyStroke {
    std::uint8_t usage = 0;
    bool release = false;
    bool autoRepeat = false;
    std::uint32_t timeMs = 0;
};

}  // namespace stormcrest::core
