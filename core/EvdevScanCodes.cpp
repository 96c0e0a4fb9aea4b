#include "core/EvdevScanCodes.h"

#include <array>

namespace stormcrest::core {
namespace {

struct Entry {
    std::uint16_t evdev;
    ScanCode scan;
};

// Codes 1 to 83 and 86 to 88 are the scan codes themselves, but for Num Lock: Pause and Num Lock
// share scan code 45, Num Lock as the extended one.
constexpr std::uint16_t LastPlainCode = 88;
constexpr std::uint16_t NumLock = 69;
constexpr std::uint16_t Unassigned84 = 84;
constexpr std::uint16_t Zenkaku = 85;

constexpr std::array<Entry, 36> Others = {{
    {Zenkaku, {0x76, false}},  // Zenkaku/Hankaku
    {89, {0x73, false}},       // Ro
    {90, {0x78, false}},       // Katakana
    {91, {0x77, false}},       // Hiragana
    {92, {0x79, false}},       // Henkan
    {93, {0x70, false}},       // Katakana/Hiragana
    {94, {0x7B, false}},       // Muhenkan
    {95, {0x5C, false}},       // keypad Japanese comma
    {96, {0x1C, true}},        // keypad Enter
    {97, {0x1D, true}},        // right Control
    {98, {0x35, true}},        // keypad /
    {99, {0x37, true}},        // Print Screen
    {100, {0x38, true}},       // right Alt
    {102, {0x47, true}},       // Home
    {103, {0x48, true}},       // Up
    {104, {0x49, true}},       // Page Up
    {105, {0x4B, true}},       // Left
    {106, {0x4D, true}},       // Right
    {107, {0x4F, true}},       // End
    {108, {0x50, true}},       // Down
    {109, {0x51, true}},       // Page Down
    {110, {0x52, true}},       // Insert
    {111, {0x53, true}},       // Delete
    {117, {0x59, false}},      // keypad =
    {119, {0x45, false}},      // Pause
    {121, {0x7E, false}},      // keypad comma
    {122, {0xF2, false}},      // Hangul
    {123, {0xF1, false}},      // Hanja
    {124, {0x7D, false}},      // Yen
    {125, {0x5B, true}},       // left Super
    {126, {0x5C, true}},       // right Super
    {127, {0x5D, true}},       // Menu
    {183, {0x5D, false}},      // F13
    {184, {0x5E, false}},      // F14
    {185, {0x5F, false}},      // F15
    {NumLock, {0x45, true}},
}};

}  // namespace

std::optional<ScanCode> EvdevScanCodes::fromEvdev(std::uint32_t evdev) {
    for (const Entry& entry : Others) {
        if (entry.evdev == evdev) return entry.scan;
    }
    if (evdev == 0 || evdev > LastPlainCode || evdev == Unassigned84) return std::nullopt;
    return ScanCode{static_cast<std::uint8_t>(evdev), false};
}

std::optional<ScanCode> EvdevScanCodes::fromDisplayServer(std::uint32_t keycode) {
    if (keycode < DisplayServerOffset) return std::nullopt;
    return fromEvdev(keycode - DisplayServerOffset);
}

}  // namespace stormcrest::core
