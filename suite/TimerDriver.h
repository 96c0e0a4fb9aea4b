#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

#include "core/TimerId.h"
#include "core/TransferTimers.h"

namespace suite {

// Runs a real timer for each of the engine's timers while the engine has it enabled, and hands
// each expiry to the tick function.
class TimerDriver : public QObject {
  public:
    TimerDriver(stormcrest::core::TransferTimers& timers, std::function<void(stormcrest::core::TimerId)> tick);

    bool anyRunning() const;
    // Sees every expiry before the engine does, for measurements.
    void setObserver(std::function<void(stormcrest::core::TimerId)> observer) { observer_ = std::move(observer); }

  private:
    void follow(stormcrest::core::TimerId timer);

    stormcrest::core::TransferTimers& timers_;
    std::array<QTimer, stormcrest::core::TimerCount> qtimers_;
    std::function<void(stormcrest::core::TimerId)> observer_;
};

}  // namespace suite
