#pragma once

#include <optional>

namespace stormcrest::core {

// Dragging something by a point pressed on it: each move shifts it by how far the pointer has
// gone from the press point, in the coordinates of whatever is dragged.
class DragGesture {
  public:
    struct Shift {
        int dx = 0;
        int dy = 0;
        friend bool operator==(const Shift&, const Shift&) = default;
    };

    void press(int x, int y);
    // nullopt when nothing is being dragged.
    std::optional<Shift> move(int x, int y) const;
    void release() { dragging_ = false; }
    bool dragging() const { return dragging_; }

  private:
    bool dragging_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
};

}  // namespace stormcrest::core
