#pragma once

#include <cstddef>

namespace stormcrest::core {

// The main window's transfer timers, and the backlight dialog's light-read timer Timer2.
enum class TimerId : std::size_t {
    SetEEPROMTime,
    UploadTimer,
    GetEEPROMTime,
    GetdataTimer,
    Timer3,
    FanTimer,
    Timer2,
};

inline constexpr std::size_t TimerCount = 7;

}  // namespace stormcrest::core
