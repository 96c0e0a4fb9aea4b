#include "suite/TimerDriver.h"

#include <algorithm>

namespace suite {
namespace {

using stormcrest::core::TransferTime;

// How long the fast pace waits for a reply before it moves on as the keyboard's pace would: the
// read then goes out again at the next tick.
constexpr std::chrono::milliseconds ReplyWait{500};

}  // namespace

TimerDriver::TimerDriver(stormcrest::core::Transfer& transfer, Pace pace)
    : transfer_(transfer), pace_(pace) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    transfer_.setScheduleListener([this] { rearm(); });
    rearm();
}

TimerDriver::~TimerDriver() {
    transfer_.setScheduleListener({});
}

TimerDriver::Pace TimerDriver::paceNamed(std::string_view name) {
    return name == "fast" ? Pace::Fast : Pace::Keyboard;
}

stormcrest::core::Transfer& TimerDriver::upToDate() {
    transfer_.advance(now());
    return transfer_;
}

TransferTime TimerDriver::now() const {
    if (pace_ == Pace::Fast) return skippedTo_;
    return std::chrono::duration_cast<TransferTime>(std::chrono::steady_clock::now() - origin_);
}

void TimerDriver::rearm() {
    const auto next = transfer_.nextTick();
    if (!next) return timer_.stop();
    if (pace_ == Pace::Fast) {
        timer_.start(transfer_.awaitingReply() ? ReplyWait : std::chrono::milliseconds(0));
        return;
    }
    timer_.start(std::max(*next - now(), TransferTime(0)));
}

void TimerDriver::tick() {
    const auto next = transfer_.nextTick();
    if (!next) return;
    if (pace_ == Pace::Fast) skippedTo_ = std::max(skippedTo_, *next);
    const TransferTime at = now();
    // A timer that fires a little early runs nothing and is armed again.
    if (observer_ && *next <= at) observer_();
    transfer_.advance(at);
}

}  // namespace suite
