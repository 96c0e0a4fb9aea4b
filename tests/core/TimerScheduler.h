#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/TransferEngine.h"

// Plays the caller's timers on a virtual clock: the engine's enabled timers expire in the order
// of their intervals, one tick at a time, with the test's reply delivery after every tick.
class TimerScheduler {
  public:
    TimerScheduler(stormcrest::core::TransferEngine& engine, std::function<void()> afterTick)
        : engine_(engine), afterTick_(std::move(afterTick)) {
        engine_.timers().setListener([this](stormcrest::core::TimerId timer) { follow(timer); });
    }

    // False when no timer runs.
    bool step() {
        std::optional<std::size_t> next;
        for (std::size_t i = 0; i < due_.size(); ++i) {
            if (due_[i] && (!next || *due_[i] < *due_[*next])) next = i;
        }
        if (!next) return false;
        const auto timer = static_cast<stormcrest::core::TimerId>(*next);
        now_ = *due_[*next];
        due_[*next] = now_ + static_cast<std::uint64_t>(engine_.interval(timer));
        engine_.tick(timer);
        afterTick_();
        return true;
    }

    // Returns false when the timers still run after the limit.
    bool runUntil(const std::function<bool()>& done, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (done() || !step()) return true;
        }
        return done();
    }
    bool runUntilIdle(int limit = 5000) {
        return runUntil([] { return false; }, limit);
    }

  private:
    void follow(stormcrest::core::TimerId timer) {
        auto& due = due_[static_cast<std::size_t>(timer)];
        if (engine_.enabled(timer)) {
            due = now_ + static_cast<std::uint64_t>(engine_.interval(timer));
        } else {
            due.reset();
        }
    }

    stormcrest::core::TransferEngine& engine_;
    std::function<void()> afterTick_;
    std::array<std::optional<std::uint64_t>, stormcrest::core::TimerCount> due_{};
    std::uint64_t now_ = 0;
};
