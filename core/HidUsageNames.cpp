/*
 * Names keyboard usages through five ranges, each pairing a first usage with a run of consecutive
 * names. name tries the ranges in order and returns the entry at usage minus first from the first
 * range that holds the usage. Usages in the gaps get an empty name: 0x00 to 0x03, 0x66 to 0x84,
 * 0x86, 0x8C to 0x8F, 0x92 to 0xDF and 0xE8 to 0xFF.
 */
#include "core/HidUsageNames.h"

#include <array>
#include <cstddef>
#include <span>

namespace stormcrest::core {
namespace {

// Covers the usages from first to first + names.size() - 1.
struct UsageRange {
    std::uint8_t first;
    std::span<const std::u16string_view> names;
};

// Usages 0x04..0x65: letters, digits, editing and navigation keys, keypad.
// clang-format off
constexpr std::array<std::u16string_view, 0x65 - 0x04 + 1> MainKeys = {
    u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L", u"M",
    u"N", u"O", u"P", u"Q", u"R", u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z",
    u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"0",
    u"Enter", u"Esc", u"Backspace", u"Tab", u"Space", u"-", u"=", u"[", u"]", u"\\", u"#", u";",
    u"'", u"`", u",", u".", u"/", u"Caps Lock",
    u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12",
    u"Print Screen", u"Scroll Lock", u"Pause", u"Insert", u"Home", u"Page Up", u"Delete", u"End",
    u"Page Down", u"Right", u"Left", u"Down", u"Up",
    u"Num Lock", u"Num /", u"Num *", u"Num -", u"Num +", u"Num Enter", u"Num 1", u"Num 2",
    u"Num 3", u"Num 4", u"Num 5", u"Num 6", u"Num 7", u"Num 8", u"Num 9", u"Num 0", u"Num .",
    u"Non-US \\", u"Menu",
};
// Covers 0x85 only, so 0x86 stays unnamed.
constexpr std::array<std::u16string_view, 1> KeypadComma = {u"Num ,"};
// Usages 0x87..0x8B and 0x90, 0x91: the Japanese and Korean keys.
constexpr std::array<std::u16string_view, 5> International = {
    u"Ro", u"Katakana/Hiragana", u"Yen", u"Henkan", u"Muhenkan",
};
// Covers 0x90 and 0x91.
constexpr std::array<std::u16string_view, 2> Language = {u"Hangul/English", u"Hanja"};
// Covers 0xE0 to 0xE7, left side first.
constexpr std::array<std::u16string_view, 8> Modifiers = {
    u"Left Ctrl", u"Left Shift", u"Left Alt", u"Left Win",
    u"Right Ctrl", u"Right Shift", u"Right Alt", u"Right Win",
};
// clang-format on

constexpr std::array<UsageRange, 5> Ranges = {{
    {0x04, MainKeys},
    {0x85, KeypadComma},
    {0x87, International},
    {0x90, Language},
    {0xE0, Modifiers},
}};

}  // namespace

std::u16string_view HidUsageNames::name(std::uint8_t usage) {
    for (const UsageRange& range : Ranges) {
        // The offset is checked against the range's length only after usage >= first, so it is
        // never negative. For example, 0x88 misses the first two ranges and gives
        // International[1], "Katakana/Hiragana".
        if (usage >= range.first && usage - range.first < static_cast<int>(range.names.size())) {
            return range.names[static_cast<std::size_t>(usage - range.first)];
        }
    }
    return {};
}

}  // namespace stormcrest::core
