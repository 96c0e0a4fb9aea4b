/*
 * Keeps the enabled state and interval of each engine timer, starting with fixed intervals in
 * milliseconds and every timer off. Changes go through setInterval and set, which call the
 * listener only when a value actually changes, so the listener sees each real change once.
 */
#include "core/TransferTimers.h"

namespace stormcrest::core {

TransferTimers::TransferTimers() {
    state(TimerId::SetEEPROMTime).intervalMs = 60;
    state(TimerId::UploadTimer).intervalMs = 60;
    state(TimerId::GetEEPROMTime).intervalMs = 80;
    state(TimerId::GetdataTimer).intervalMs = 80;
    state(TimerId::Timer3).intervalMs = 2000;
    state(TimerId::FanTimer).intervalMs = 1000;
    state(TimerId::Timer2).intervalMs = 80;
}

void TransferTimers::setInterval(TimerId timer, int intervalMs) {
    // Same value: no notification.
    if (state(timer).intervalMs == intervalMs) return;
    state(timer).intervalMs = intervalMs;
    notify(timer);
}

void TransferTimers::set(TimerId timer, bool enabled) {
    if (state(timer).enabled == enabled) return;
    state(timer).enabled = enabled;
    notify(timer);
}

void TransferTimers::notify(TimerId timer) const {
    if (listener_) listener_(timer);
}

}  // namespace stormcrest::core
