/*
 * Each tick adds one second and rewrites the HH:MM:SS digits from the seconds and hours.
 */
#include "core/Stopwatch.h"

namespace stormcrest::core {

void Stopwatch::tick() {
    if (++seconds_ == SecondsPerHour) {
        seconds_ = 0;
        ++hours_;
    }
    showMinutesAndSeconds();
    if (hours_ >= HoursPerDay) hours_ = 0;
    showHours();
}

void Stopwatch::reset() {
    seconds_ = 0;
    showMinutesAndSeconds();
}

void Stopwatch::showMinutesAndSeconds() {
    // 754 seconds: 754/600 is 1, 754/60 is 12 so 2, 754%60 is 34 so 3 and 4, giving 12:34.
    digits_[2] = seconds_ / 600;
    digits_[3] = (seconds_ / 60) % 10;
    digits_[4] = (seconds_ % 60) / 10;
    digits_[5] = seconds_ % 10;
}

void Stopwatch::showHours() {
    digits_[0] = (hours_ % HoursPerDay) / 10;
    digits_[1] = hours_ % 10;
}

}  // namespace stormcrest::core
