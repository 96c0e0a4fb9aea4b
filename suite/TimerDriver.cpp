#include "suite/TimerDriver.h"

#include <algorithm>

namespace suite {

using stormcrest::core::TimerId;

TimerDriver::TimerDriver(stormcrest::core::TransferTimers& timers, std::function<void(TimerId)> tick)
    : timers_(timers) {
    for (std::size_t i = 0; i < qtimers_.size(); ++i) {
        const auto timer = static_cast<TimerId>(i);
        qtimers_[i].setTimerType(Qt::PreciseTimer);
        QObject::connect(&qtimers_[i], &QTimer::timeout, this, [this, tick, timer] {
            if (observer_) observer_(timer);
            tick(timer);
        });
        follow(timer);
    }
    timers_.setListener([this](TimerId timer) { follow(timer); });
}

void TimerDriver::follow(TimerId timer) {
    QTimer& qtimer = qtimers_[static_cast<std::size_t>(timer)];
    if (!timers_.enabled(timer)) {
        qtimer.stop();
        return;
    }
    // A timer switched on again, or given a new interval, starts its period afresh.
    qtimer.start(std::max(timers_.interval(timer), 1));
}

bool TimerDriver::anyRunning() const {
    return std::ranges::any_of(qtimers_, [](const QTimer& t) { return t.isActive(); });
}

}  // namespace suite
