#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string_view>

#include "core/Transfer.h"
#include "core/TransferTime.h"

namespace suite {

// Tells a transfer the time: one single-shot timer, re-armed whenever the transfer's next tick
// may have changed, and the time brought up to date before every event handed to it.
class TimerDriver : public QObject {
  public:
    enum class Pace {
        // The keyboard's own pace, on the steady clock.
        Keyboard,
        // For end-to-end tests: time jumps to the next tick as soon as no read waits for its
        // reply, so a transfer runs as fast as the keyboard answers.
        Fast,
    };

    explicit TimerDriver(stormcrest::core::Transfer& transfer, Pace pace = Pace::Keyboard);
    ~TimerDriver() override;
    TimerDriver(const TimerDriver&) = delete;
    TimerDriver& operator=(const TimerDriver&) = delete;

    // "fast" is the fast pace; anything else, or nothing, the keyboard's.
    static Pace paceNamed(std::string_view name);

    // The transfer with its time brought up to the present, ready for an event.
    stormcrest::core::Transfer& upToDate();
    const stormcrest::core::Transfer& transfer() const { return transfer_; }
    // Sees every tick before the transfer does, for measurements.
    void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  private:
    void rearm();
    void tick();
    stormcrest::core::TransferTime now() const;

    stormcrest::core::Transfer& transfer_;
    const Pace pace_;
    QTimer timer_;
    const std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
    // The fast pace's own time: the last tick's.
    stormcrest::core::TransferTime skippedTo_{0};
    std::function<void()> observer_;
};

}  // namespace suite
