#pragma once

#include <QPoint>
#include <functional>
#include <utility>

#include "core/DragGesture.h"

class QWidget;

namespace stormcrest {

// Dragging a window by its background. The window system moves the window where it offers a move
// of its own (a Wayland compositor, an X11 window manager): it snaps and tiles as the user is
// used to. Where it offers none, the window follows the pointer by itself.
class WindowDrag {
  public:
    // Starts the window system's move; false where there is none.
    using SystemMove = std::function<bool()>;

    explicit WindowDrag(QWidget& window);

    void setSystemMove(SystemMove systemMove) { systemMove_ = std::move(systemMove); }
    // at: in the window's coordinates.
    void press(QPoint at);
    void move(QPoint at);
    void release() { gesture_.release(); }

  private:
    QWidget& window_;
    SystemMove systemMove_;
    core::DragGesture gesture_;
};

}  // namespace stormcrest
