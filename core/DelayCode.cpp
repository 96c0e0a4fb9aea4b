/*
 * Converts a macro pause, counted in tenths of a second, between elapsed milliseconds, typed
 * seconds, display text and edit step sizes.
 */
#include "core/DelayCode.h"

#include <algorithm>
#include <cstdio>

#include "core/MacroEvent.h"

namespace stormcrest::core {

namespace {

constexpr std::uint32_t MsPerCode = 100;
constexpr std::uint8_t LastFineStep = 20;
constexpr std::uint8_t LastHalfStep = 36;

}  // namespace

// Unsigned subtraction wraps, so a gap across a clock rollover still comes out right: 4294967200
// to 104 gives 200 ms, which is code 2. Any gap of LongestMs or more gives 63.
std::uint8_t DelayCode::fromElapsed(std::uint32_t earlierMs, std::uint32_t laterMs) {
    const std::uint32_t elapsed = std::min<std::uint32_t>(laterMs - earlierMs, LongestMs);
    return static_cast<std::uint8_t>(elapsed / MsPerCode);
}

std::uint8_t DelayCode::fromSeconds(double seconds) {
    // Through single precision, so that 3.3 * 10 (32.999...) becomes 33 before it is cut.
    const auto tenths = static_cast<int>(static_cast<float>(seconds * 10.0));
    return static_cast<std::uint8_t>(std::clamp(tenths, 0, int{MacroEvent::MaxDelayCode}));
}

std::string DelayCode::text(std::uint8_t code) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%.1f", seconds(code));
    return buffer;
}

// Codes up to 20 (2.0 s) step by 0.1, codes up to 36 (3.6 s) by 0.5, and longer ones by a whole
// second.
double DelayCode::step(std::uint8_t code) {
    if (code <= LastFineStep) return 0.1;
    if (code <= LastHalfStep) return 0.5;
    return 1.0;
}

}  // namespace stormcrest::core
