#pragma once

#include <array>

namespace stormcrest::core {

// The player's stopwatch: seconds within the hour and hours of the day, and the six digits of
// HH:MM:SS it shows. A reset clears minutes and seconds only; the hours reached so far stay.
class Stopwatch {
  public:
    static constexpr int SecondsPerHour = 3600;
    static constexpr int HoursPerDay = 24;
    // Hour tens, hour units, minute tens, minute units, second tens, second units.
    using Digits = std::array<int, 6>;

    void tick();
    void reset();

    int seconds() const { return seconds_; }
    int hours() const { return hours_; }
    const Digits& digits() const { return digits_; }

  private:
    void showMinutesAndSeconds();
    void showHours();

    int seconds_ = 0;
    int hours_ = 0;
    Digits digits_{};
};

}  // namespace stormcrest::core
