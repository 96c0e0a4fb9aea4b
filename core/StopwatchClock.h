#pragma once

#include <cstdint>

namespace stormcrest::core {

// The whole seconds the stopwatch counts, on a monotonic time in milliseconds handed in. Seconds
// come from the time, not from how often the caller looks, so a stalled event loop loses none;
// and a start while running keeps the second under way.
class StopwatchClock {
  public:
    bool running() const { return running_; }
    // Nothing while running.
    void start(std::int64_t nowMs);
    // The second under way is dropped, as a stopped timer drops it.
    void stop() { running_ = false; }
    // The whole seconds passed since the last call, or since the start; 0 while stopped.
    int secondsPassed(std::int64_t nowMs);

  private:
    bool running_ = false;
    std::int64_t counted_ = 0;  // the end of the last second counted
};

}  // namespace stormcrest::core
