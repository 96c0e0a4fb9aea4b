#pragma once

#include <cstddef>

#include "core/Pace.h"

namespace stormcrest::core {

// The key-area write of an upload, or of a reset, whose last step clears the profile's hotkey
// bindings once its key area is written.
struct WriteJob {
    enum class Kind { None, Upload, Reset };

    void end() {
        kind = Kind::None;
        pace.stop();
    }

    Kind kind = Kind::None;
    std::size_t profile = 0;  // a reset's, whose bindings its last step clears
    std::size_t offset = 0;   // into the key area, of the next write
    std::size_t areaEnd = 0;  // where the profile's area ends
    Pace pace;
};

}  // namespace stormcrest::core
