#pragma once

#include <optional>

#include "core/KeyRect.h"

namespace stormcrest::core {

// Where every key of the keyboard picture lies in the main window. The picture is drawn from
// this table and the hot spots are placed by it, so the two cannot disagree.
class KeyboardGeometry {
  public:
    static constexpr int KeyCount = 104;
    static constexpr int PlaceCount = 10;
    // Width of one key unit and the gap between neighbouring caps, in pixels.
    static constexpr int Unit = 16;
    static constexpr int Gap = 2;

    // Standard key n (1..104, the key table's numbers); an empty rectangle outside that range.
    static KeyRect key(int keyNumber);
    // Place of programmable key n (1..10) on the keyboard's sides; empty outside that range.
    static KeyRect place(int placeNumber);
    // The keyboard's case, enclosing every key and place.
    static KeyRect body();
    // The standard key under a point, if any.
    static std::optional<int> keyAt(int x, int y);
};

}  // namespace stormcrest::core
