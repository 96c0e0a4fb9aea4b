#include "core/KeyboardGeometry.h"

#include <array>

namespace stormcrest::core {
namespace {

// A key's place in key units: column from the left edge of the main block, row, width, and
// how many rows it spans (keypad + and Enter span two).
struct UnitKey {
    int keyNumber;
    double column;
    int row;
    double width = 1.0;
    int rows = 1;
};

// ANSI 104-key layout: main block columns 0..15, navigation block from 15.5, keypad from 19.
constexpr std::array<UnitKey, KeyboardGeometry::KeyCount> Layout = {{
    // Esc, F1..F12, PrtSc, ScrLock, Pause
    {1, 0, 0},
    {2, 2, 0},
    {3, 3, 0},
    {4, 4, 0},
    {5, 5, 0},
    {6, 6.5, 0},
    {7, 7.5, 0},
    {8, 8.5, 0},
    {9, 9.5, 0},
    {10, 11, 0},
    {11, 12, 0},
    {12, 13, 0},
    {13, 14, 0},
    {14, 15.5, 0},
    {15, 16.5, 0},
    {16, 17.5, 0},
    // ` 1..0 - = Backspace
    {17, 0, 1},
    {18, 1, 1},
    {19, 2, 1},
    {20, 3, 1},
    {21, 4, 1},
    {22, 5, 1},
    {23, 6, 1},
    {24, 7, 1},
    {25, 8, 1},
    {26, 9, 1},
    {27, 10, 1},
    {28, 11, 1},
    {29, 12, 1},
    {30, 13, 1, 2},
    // Tab Q..P [ ] backslash
    {31, 0, 2, 1.5},
    {32, 1.5, 2},
    {33, 2.5, 2},
    {34, 3.5, 2},
    {35, 4.5, 2},
    {36, 5.5, 2},
    {37, 6.5, 2},
    {38, 7.5, 2},
    {39, 8.5, 2},
    {40, 9.5, 2},
    {41, 10.5, 2},
    {42, 11.5, 2},
    {43, 12.5, 2},
    {44, 13.5, 2, 1.5},
    // CapsLock A..L ; ' Enter
    {45, 0, 3, 1.75},
    {46, 1.75, 3},
    {47, 2.75, 3},
    {48, 3.75, 3},
    {49, 4.75, 3},
    {50, 5.75, 3},
    {51, 6.75, 3},
    {52, 7.75, 3},
    {53, 8.75, 3},
    {54, 9.75, 3},
    {55, 10.75, 3},
    {56, 11.75, 3},
    {57, 12.75, 3, 2.25},
    // Shift Z..M , . / Shift
    {58, 0, 4, 2.25},
    {59, 2.25, 4},
    {60, 3.25, 4},
    {61, 4.25, 4},
    {62, 5.25, 4},
    {63, 6.25, 4},
    {64, 7.25, 4},
    {65, 8.25, 4},
    {66, 9.25, 4},
    {67, 10.25, 4},
    {68, 11.25, 4},
    {69, 12.25, 4, 2.75},
    // Ctrl Win Alt Space Alt Win App Ctrl
    {70, 0, 5, 1.25},
    {71, 1.25, 5, 1.25},
    {72, 2.5, 5, 1.25},
    {73, 3.75, 5, 6.25},
    {74, 10, 5, 1.25},
    {75, 11.25, 5, 1.25},
    {76, 12.5, 5, 1.25},
    {77, 13.75, 5, 1.25},
    // Insert Home PgUp, Del End PgDown, arrows
    {78, 15.5, 1},
    {79, 16.5, 1},
    {80, 17.5, 1},
    {81, 15.5, 2},
    {82, 16.5, 2},
    {83, 17.5, 2},
    {84, 16.5, 4},
    {85, 16.5, 5},
    {86, 15.5, 5},
    {87, 17.5, 5},
    // keypad
    {88, 19, 1},
    {89, 20, 1},
    {90, 21, 1},
    {91, 22, 1},
    {92, 19, 2},
    {93, 20, 2},
    {94, 21, 2},
    {95, 22, 2, 1, 2},
    {96, 19, 3},
    {97, 20, 3},
    {98, 21, 3},
    {99, 19, 4},
    {100, 20, 4},
    {101, 21, 4},
    {102, 22, 4, 1, 2},
    {103, 19, 5, 2},
    {104, 21, 5},
}};

constexpr bool inKeyNumberOrder() {
    for (std::size_t i = 0; i < Layout.size(); ++i)
        if (Layout[i].keyNumber != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(inKeyNumberOrder(), "the layout is looked up by key number");

constexpr int MainBlockLeft = 292;
// The function-key row sits apart from the others, with shorter caps.
constexpr std::array<int, 6> RowTops = {209, 228, 245, 262, 279, 296};
constexpr int FunctionRowHeight = 12;
constexpr int RowPitch = 17;
constexpr int CapHeight = RowPitch - 3;

constexpr std::array<KeyRect, KeyboardGeometry::PlaceCount> Places = {{
    {266, 209, 19, 13},
    {266, 228, 19, 13},
    {266, 248, 19, 13},
    {266, 267, 19, 13},
    {266, 286, 19, 13},
    {676, 210, 19, 13},
    {676, 229, 19, 13},
    {676, 248, 19, 13},
    {676, 267, 19, 13},
    {676, 287, 19, 13},
}};

int pixels(double units) {
    return static_cast<int>(units * KeyboardGeometry::Unit + 0.5);
}

KeyRect rectOf(const UnitKey& key) {
    KeyRect rect;
    rect.left = MainBlockLeft + pixels(key.column);
    rect.width = pixels(key.width) - KeyboardGeometry::Gap;
    rect.top = RowTops[static_cast<std::size_t>(key.row)];
    rect.height = key.row == 0 ? FunctionRowHeight : CapHeight + (key.rows - 1) * RowPitch;
    return rect;
}

}  // namespace

KeyRect KeyboardGeometry::key(int keyNumber) {
    if (keyNumber < 1 || keyNumber > KeyCount) return {};
    return rectOf(Layout[static_cast<std::size_t>(keyNumber - 1)]);
}

KeyRect KeyboardGeometry::place(int placeNumber) {
    if (placeNumber < 1 || placeNumber > PlaceCount) return {};
    return Places[static_cast<std::size_t>(placeNumber - 1)];
}

KeyRect KeyboardGeometry::body() {
    return {256, 198, 450, 120};
}

std::optional<int> KeyboardGeometry::keyAt(int x, int y) {
    for (int n = 1; n <= KeyCount; ++n)
        if (key(n).contains(x, y)) return n;
    return std::nullopt;
}

}  // namespace stormcrest::core
