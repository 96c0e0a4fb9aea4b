#pragma once

#include <functional>

#include "core/Transfer.h"
#include "core/TransferTime.h"

// Tells the transfer the time on a virtual clock: each step jumps to the transfer's next tick,
// and the test's reply delivery follows every tick.
class VirtualClock {
  public:
    VirtualClock(stormcrest::core::Transfer& transfer, std::function<void()> afterTick)
        : transfer_(transfer), afterTick_(std::move(afterTick)) {}

    // False when nothing is paced.
    bool step() {
        const auto next = transfer_.nextTick();
        if (!next) return false;
        now_ = *next;
        transfer_.advance(now_);
        afterTick_();
        return true;
    }

    // Returns false when the transfer still has steps due after the limit.
    bool runUntil(const std::function<bool()>& done, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (done() || !step()) return true;
        }
        return done();
    }
    bool runUntilIdle(int limit = 5000) {
        return runUntil([] { return false; }, limit);
    }

    stormcrest::core::TransferTime now() const { return now_; }

  private:
    stormcrest::core::Transfer& transfer_;
    std::function<void()> afterTick_;
    stormcrest::core::TransferTime now_{0};
};
