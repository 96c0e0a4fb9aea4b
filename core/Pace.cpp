/*
 * Holds one step's next due time; a late run moves on from now rather than queueing missed runs.
 */
#include "core/Pace.h"

namespace stormcrest::core {

void Pace::start(PacedStep step, TransferTime now) {
    if (due_ && step_ == step) return;
    step_ = step;
    due_ = now + intervalOf(step);
}

void Pace::moveOn(TransferTime now) {
    if (!due_) return;
    const TransferTime again = *due_ + intervalOf(step_);
    // Due 1000, step 60, now 1100: 1060 has passed, so the next run is 1160.
    due_ = again > now ? again : now + intervalOf(step_);
}

}  // namespace stormcrest::core
