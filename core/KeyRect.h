/*
 * A rectangle whose right and bottom edges are exclusive. Rectangles that only touch neither
 * overlap nor share points.
 */
#pragma once

namespace stormcrest::core {

// A rectangle in the main window's client coordinates.
struct KeyRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const {
        // {0, 0, 10, 10} contains (9, 9) but not (10, 10).
        return x >= left && x < right() && y >= top && y < bottom();
    }
    bool overlaps(const KeyRect& other) const {
        // {0, 0, 10, 10} and {10, 0, 5, 5} share an edge but do not overlap.
        return left < other.right() && other.left < right() && top < other.bottom() &&
               other.top < bottom();
    }
    friend bool operator==(const KeyRect&, const KeyRect&) = default;
};

}  // namespace stormcrest::core
