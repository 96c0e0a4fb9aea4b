/*
 * Turns elapsed milliseconds into whole seconds and carries the remainder over to the next call.
 */
#include "core/StopwatchClock.h"

namespace stormcrest::core {
namespace {

constexpr std::int64_t SecondMs = 1000;

}  // namespace

void StopwatchClock::start(std::int64_t nowMs) {
    if (running_) return;
    running_ = true;
    counted_ = nowMs;
}

int StopwatchClock::secondsPassed(std::int64_t nowMs) {
    if (!running_ || nowMs < counted_) return 0;
    const std::int64_t seconds = (nowMs - counted_) / SecondMs;
    // Moves on by whole seconds only: 2500 ms gives 2 and leaves 500 toward the next second.
    counted_ += seconds * SecondMs;
    return static_cast<int>(seconds);
}

}  // namespace stormcrest::core
