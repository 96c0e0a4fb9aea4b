#pragma once

#include <cstddef>

namespace stormcrest::core {

// The keyboard's preview of one profile's lighting while that lighting is being edited: shown,
// it waits for a lighting read of every profile, then shows the profile's own lighting until
// it is closed.
struct LightPreview {
    enum class State { Off, Reading, Shown };

    State state = State::Off;
    std::size_t profile = 0;
    // Closed while the keyboard was away: the release goes out when it comes back.
    bool releaseOwed = false;
};

}  // namespace stormcrest::core
