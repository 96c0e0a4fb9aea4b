#include "core/DragGesture.h"

namespace stormcrest::core {

// Remembers the press point; each move before release reports its offset from that point, not from
// the last move.
void DragGesture::press(int x, int y) {
    dragging_ = true;
    pressX_ = x;
    pressY_ = y;
}

std::optional<DragGesture::Shift> DragGesture::move(int x, int y) const {
    if (!dragging_) return std::nullopt;
    return Shift{x - pressX_, y - pressY_};
}

}  // namespace stormcrest::core
