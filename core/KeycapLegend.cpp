/*
 * Maps a standard key number to its keycap legend by indexing a fixed table, and gives a default
 * view for numbers outside 1..KeyCount.
 */
#include "core/KeycapLegend.h"

#include <array>

#include "core/KeyboardGeometry.h"

namespace stormcrest::core {
namespace {

// Index = key number - 1, in the key table's order.
constexpr std::array<std::u16string_view, KeyboardGeometry::KeyCount> Legends = {{
    u"Esc", u"F1",    u"F2",    u"F3",    u"F4",     u"F5",     u"F6",     u"F7",    u"F8",
    u"F9",  u"F10",   u"F11",   u"F12",   u"Prt Sc", u"Scr Lk", u"Pause",  u"~ `",   u"! 1",
    u"@ 2", u"# 3",   u"$ 4",   u"% 5",   u"^ 6",    u"& 7",    u"* 8",    u"( 9",   u") 0",
    u"_ -", u"+ =",   u"Bksp",  u"Tab",   u"Q",      u"W",      u"E",      u"R",     u"T",
    u"Y",   u"U",     u"I",     u"O",     u"P",      u"{ [",    u"} ]",    u"| \\",  u"Caps Lock",
    u"A",   u"S",     u"D",     u"F",     u"G",      u"H",      u"J",      u"K",     u"L",
    u": ;", u"\" '",  u"Enter", u"Shift", u"Z",      u"X",      u"C",      u"V",     u"B",
    u"N",   u"M",     u"< ,",   u"> .",   u"? /",    u"Shift",  u"Ctrl",   u"Win",   u"Alt",
    u"",    u"Alt",   u"Win",   u"☰",     u"Ctrl",   u"Ins",    u"Home",   u"Pg Up", u"Del",
    u"End", u"Pg Dn", u"▲",     u"▼",     u"◄",      u"►",      u"Num Lk", u"/",     u"*",
    u"-",   u"7",     u"8",     u"9",     u"+",      u"4",      u"5",      u"6",     u"1",
    u"2",   u"3",     u"Ent",   u"0",     u".",
}};

}  // namespace

// Key 1 reads entry 0 ("Esc"), and key 14 reads entry 13 ("Prt Sc").
std::u16string_view KeycapLegend::of(int keyNumber) {
    // The range check comes before the subtraction, so key 0, negative numbers and numbers past
    // the table never index it.
    if (keyNumber < 1 || keyNumber > KeyboardGeometry::KeyCount) return {};
    return Legends[static_cast<std::size_t>(keyNumber - 1)];
}

}  // namespace stormcrest::core
