#pragma once

#include "core/LightColour.h"

namespace stormcrest::core {

// The field a backlight colour is picked from: the hue runs from red at the left edge through
// yellow, green, cyan, blue and magenta back to red at the right edge; each column is white at
// the top, its pure hue across the middle and black at the bottom. The colour is defined for
// every whole position, so what is drawn and what a press picks are the same at any scale.
// Positions are in the coordinates of the picture that holds the field.
class ColourField {
  public:
    static constexpr int Left = 19;
    static constexpr int Top = 31;
    static constexpr int Right = 165;   // inclusive
    static constexpr int Bottom = 164;  // inclusive
    static constexpr int Width = Right - Left + 1;
    static constexpr int Height = Bottom - Top + 1;

    static bool contains(int x, int y) {
        return x >= Left && x <= Right && y >= Top && y <= Bottom;
    }
    // The colour at a position inside the field; outside it, that of the nearest position inside.
    static LightColour colourAt(int x, int y);

  private:
    static LightColour hueAt(int x);
};

}  // namespace stormcrest::core
