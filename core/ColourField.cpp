#include "core/ColourField.h"

#include <algorithm>
#include <cstdint>

namespace stormcrest::core {
namespace {

constexpr int Full = 255;
constexpr int Sextants = 6;
// Rows from the top that fade from white into the pure hue, and from the bottom that fade from
// black into it; the rows between show the pure hue.
constexpr int FadeRows = 60;

std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, Full));
}

// value + (toward - value) * share / FadeRows, rounded.
std::uint8_t fade(int value, int toward, int share) {
    const int shift = (toward - value) * share;
    return byte(value + (shift >= 0 ? shift + FadeRows / 2 : shift - FadeRows / 2) / FadeRows);
}

}  // namespace

LightColour ColourField::hueAt(int x) {
    const int column = std::clamp(x, Left, Right) - Left;
    // 0 .. 6 × 255 from the left edge to the right one.
    const int span = Sextants * Full;
    const int position = (column * span + (Width - 1) / 2) / (Width - 1);
    const int sextant = position / Full;
    const int rise = position % Full;
    const int fall = Full - rise;
    switch (sextant) {
        case 0:
            return {byte(Full), byte(rise), 0};
        case 1:
            return {byte(fall), byte(Full), 0};
        case 2:
            return {0, byte(Full), byte(rise)};
        case 3:
            return {0, byte(fall), byte(Full)};
        case 4:
            return {byte(rise), 0, byte(Full)};
        case 5:
            return {byte(Full), 0, byte(fall)};
        default:
            return {byte(Full), 0, 0};
    }
}

LightColour ColourField::colourAt(int x, int y) {
    const LightColour hue = hueAt(x);
    const int row = std::clamp(y, Top, Bottom) - Top;
    const int toWhite = FadeRows - row;                 // > 0 in the upper rows
    const int toBlack = row - (Height - 1 - FadeRows);  // > 0 in the lower rows
    if (toWhite > 0) {
        return {fade(hue.red, Full, toWhite), fade(hue.green, Full, toWhite),
                fade(hue.blue, Full, toWhite)};
    }
    if (toBlack > 0) {
        return {fade(hue.red, 0, toBlack), fade(hue.green, 0, toBlack), fade(hue.blue, 0, toBlack)};
    }
    return hue;
}

}  // namespace stormcrest::core
