#pragma once

#include <cstdint>
#include <string>

namespace stormcrest::core {

// A macro event's pause in tenths of a second, 0 to 63, as measured, typed and shown.
class DelayCode {
  public:
    static constexpr std::uint32_t LongestMs = 6300;

    // The pause between two events' times in milliseconds (wrapping), capped at 6.3 s.
    static std::uint8_t fromElapsed(std::uint32_t earlierMs, std::uint32_t laterMs);
    // A number of seconds with one decimal as typed: 3.3 gives 33; clamped to 0..63.
    static std::uint8_t fromSeconds(double seconds);
    static double seconds(std::uint8_t code) { return code * 0.1; }
    // "0.3", "6.3".
    static std::string text(std::uint8_t code);
    // The step by which a pause is stepped up or down: finer for the short ones.
    static double step(std::uint8_t code);
};

}  // namespace stormcrest::core
