/*
 * Names keyboard usages for macro rows. Built-in names come from runs of consecutive usages, each
 * run being a starting usage and a table. A name learned while recording overrides the built-in
 * one for that usage.
 */
#include "core/MacroKeyNames.h"

#include <span>

namespace stormcrest::core {
namespace {

// A run covers the usages from first to first + names.size() - 1, in table order.
struct NamedRun {
    std::uint8_t first;
    std::span<const std::u16string_view> names;
};

// clang-format off
constexpr std::u16string_view MainKeys[] = {
    u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L", u"M",
    u"N", u"O", u"P", u"Q", u"R", u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z",
    u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"0",
    u"Return", u"Esc", u"Backspace", u"Tab", u"Space", u"-", u"=", u"[", u"]", u"\\", u"#", u";",
    u"'", u"`", u",", u".", u"/", u"Caps Lock",
    u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12",
    u"Print", u"Scroll Lock", u"Pause", u"Ins", u"Home", u"PgUp", u"Del", u"End", u"PgDown",
    u"Right", u"Left", u"Down", u"Up",
    u"Num Lock", u"Num /", u"Num *", u"Num -", u"Num +", u"Num Enter", u"Num 1", u"Num 2",
    u"Num 3", u"Num 4", u"Num 5", u"Num 6", u"Num 7", u"Num 8", u"Num 9", u"Num 0", u"Num .",
    u"<", u"Menu",
};
constexpr std::u16string_view KeypadComma[] = {u"Num ,"};
constexpr std::u16string_view International[] = {
    u"Ro", u"Katakana Hiragana", u"Yen", u"Henkan", u"Muhenkan",
};
constexpr std::u16string_view Languages[] = {u"Hangul", u"Hanja"};
constexpr std::u16string_view Modifiers[] = {
    u"Ctrl", u"Shift", u"Alt", u"Meta", u"Right Ctrl", u"Right Shift", u"Right Alt", u"Right Meta",
};
// clang-format on

constexpr NamedRun Runs[] = {
    {0x04, MainKeys},  {0x85, KeypadComma}, {0x87, International},
    {0x90, Languages}, {0xE0, Modifiers},
};

}  // namespace

std::u16string_view MacroKeyNames::builtIn(std::uint8_t usage) {
    for (const NamedRun& run : Runs) {
        // The subtraction happens in int, so a usage below a run's start never matches. For
        // example, 0xE2 falls in the Modifiers run at index 2, which is Alt.
        if (usage >= run.first && usage - run.first < static_cast<int>(run.names.size()))
            return run.names[static_cast<std::size_t>(usage - run.first)];
    }
    // Usages that fall between runs, such as 0x01, get an empty view.
    return {};
}

bool MacroKeyNames::namedByLayout(std::uint8_t usage) {
    // By the tables above, 0x04 to 0x38 runs from A to /, and the excluded 0x28 to 0x2C are
    // Return, Esc, Backspace, Tab and Space. 0x64 is <, 0x87 is Ro and 0x89 is Yen.
    const bool writing = usage >= 0x04 && usage <= 0x38 && (usage < 0x28 || usage > 0x2C);
    return writing || usage == 0x64 || usage == 0x87 || usage == 0x89;
}

void MacroKeyNames::learn(std::uint8_t usage, std::u16string name) {
    // Any usage indexes the 256-entry array directly, and a later name replaces an earlier one.
    learned_[usage] = std::move(name);
}

std::u16string MacroKeyNames::name(std::uint8_t usage) const {
    // An empty learned name counts as none, so learning an empty string brings the built-in name
    // back.
    if (!learned_[usage].empty()) return learned_[usage];
    return std::u16string(builtIn(usage));
}

}  // namespace stormcrest::core
