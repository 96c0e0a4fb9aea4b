/*
 * Counts clicks toward a pair within a window fixed by the first click; an expired window restarts
 * the count.
 */
#include "core/ClickCounter.h"

namespace stormcrest::core {

bool ClickCounter::click(TransferTime now) {
    if (clearsAt_ && now >= *clearsAt_) {
        clearsAt_.reset();
        count_ = 0;
    }
    ++count_;
    if (count_ < 2) {
        if (!clearsAt_) clearsAt_ = now + Window;
        return false;
    }
    count_ = 0;
    return true;
}

}  // namespace stormcrest::core
