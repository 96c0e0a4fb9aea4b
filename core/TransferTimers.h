#pragma once

#include <array>
#include <functional>

#include "core/TimerId.h"

namespace stormcrest::core {

// Which of the engine's timers run and how often. The caller owns the real timers: it follows
// these states (polling or through the listener) and calls the engine's tick for each expiry.
class TransferTimers {
  public:
    // Called whenever a timer is switched on or off, or its interval changes.
    using Listener = std::function<void(TimerId)>;

    TransferTimers();

    bool enabled(TimerId timer) const { return state(timer).enabled; }
    int interval(TimerId timer) const { return state(timer).intervalMs; }

    void enable(TimerId timer) { set(timer, true); }
    void disable(TimerId timer) { set(timer, false); }
    void setInterval(TimerId timer, int intervalMs);
    void setListener(Listener listener) { listener_ = std::move(listener); }

  private:
    struct State {
        bool enabled = false;
        int intervalMs = 0;
    };

    const State& state(TimerId timer) const { return states_[static_cast<std::size_t>(timer)]; }
    State& state(TimerId timer) { return states_[static_cast<std::size_t>(timer)]; }
    void set(TimerId timer, bool enabled);
    void notify(TimerId timer) const;

    std::array<State, TimerCount> states_{};
    Listener listener_;
};

}  // namespace stormcrest::core
