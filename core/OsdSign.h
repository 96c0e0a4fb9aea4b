#pragma once

#include <cstdint>

namespace stormcrest::core {

// What the pop-up shows: the active profile or the media key pressed.
enum class OsdSign : std::uint8_t {
    Profile1,
    Profile2,
    Profile3,
    Profile4,
    Profile5,
    PlayPause,
    VolumeUp,
    VolumeDown,
    PreviousTrack,
    NextTrack,
    Stop,
};

inline constexpr int OsdSignCount = 11;

}  // namespace stormcrest::core
