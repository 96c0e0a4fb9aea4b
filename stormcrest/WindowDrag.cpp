#include "stormcrest/WindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace stormcrest {

WindowDrag::WindowDrag(QWidget& window)
    : window_(window), systemMove_([&window] {
          QWindow* handle = window.windowHandle();
          return handle != nullptr && handle->startSystemMove();
      }) {}

void WindowDrag::press(QPoint at) {
    // The window system follows the pointer from here on; the moves that still arrive move
    // nothing.
    if (systemMove_()) {
        gesture_.release();
        return;
    }
    gesture_.press(at.x(), at.y());
}

void WindowDrag::move(QPoint at) {
    if (const auto shift = gesture_.move(at.x(), at.y()))
        window_.move(window_.pos() + QPoint(shift->dx, shift->dy));
}

}  // namespace stormcrest
