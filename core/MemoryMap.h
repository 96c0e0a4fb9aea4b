/*
 * Fixes where each profile's key records, hotkey bindings and lighting lie in the keyboard's
 * 16-bit address space. It also fixes the addresses at the top of that space that act as commands
 * rather than memory. The static_asserts pin the derived addresses.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/HotkeyBindings.h"
#include "core/LightBytes.h"
#include "core/TKeyRecord.h"
#include "core/TKeyboardConfig.h"

namespace stormcrest::core {

// Addresses in the keyboard's memory, and the live commands that share the address space.
namespace MemoryMap {

inline constexpr std::size_t AddressSpaceSize = 0x10000;  // 16-bit addresses

inline constexpr std::uint16_t KeyAreaStart = 0x0004;
inline constexpr std::size_t ProfileAreaSize = SlotCount * TKeyRecord::Size;  // 574
// Dividing 2870 by 574 gives five profiles.
inline constexpr std::size_t KeyAreaSize = ProfileCount * ProfileAreaSize;    // 2870
// 0x0004 + 2870 = 2874, which is 0x0B3A.
inline constexpr std::uint16_t KeyAreaEnd =
    KeyAreaStart + KeyAreaSize;  // 0x0B3A, first address after
inline constexpr std::uint16_t BindingsStart = 0x1F40;
inline constexpr std::size_t BindingCount = ProfileCount * BindingsPerProfile;
inline constexpr std::uint16_t LightingStart = 0x1F68;
inline constexpr std::size_t LightingSize = ProfileCount * LightBytesPerProfile;

// The commands take the top of the address space, above every stored area.
inline constexpr std::uint16_t SetLevelCommand = 0xFF00;
inline constexpr std::uint16_t SetLogoCommand = 0xFF01;
inline constexpr std::uint16_t ShowColourCommand = 0xFF02;
inline constexpr std::uint16_t PreviewControlCommand = 0xFF03;
inline constexpr std::uint16_t StatusQueryAddress = 0xFFFF;

// The data bytes of every command and every read reply.
inline constexpr std::size_t WriteLength = 5;

constexpr std::uint16_t profileAddress(std::size_t profile) {
    // For example, profile 4 starts at 0x0004 + 4 * 574 = 2300. With the profile below
    // ProfileCount and the slot below SlotCount, an address stays inside the key area.
    return static_cast<std::uint16_t>(KeyAreaStart + ProfileAreaSize * profile);
}
constexpr std::uint16_t keyRecordAddress(std::size_t profile, std::size_t slot) {
    return static_cast<std::uint16_t>(profileAddress(profile) + TKeyRecord::Size * slot);
}
// k = 0..3 for hotkeys 11..14.
constexpr std::uint16_t bindingAddress(std::size_t profile, std::size_t k) {
    return static_cast<std::uint16_t>(BindingsStart + BindingsPerProfile * profile + k);
}
constexpr std::uint16_t lightingAddress(std::size_t profile) {
    // For example, profile 4's lighting is at 0x1F68 + 4 * 5 = 0x1F7C: the five bytes that
    // LightReading decodes.
    return static_cast<std::uint16_t>(LightingStart + LightBytesPerProfile * profile);
}

static_assert(KeyAreaEnd == 0x0B3A);
// The binding and lighting counts must match the sizes of the model's HotkeyBindings and
// LightBytes arrays.
static_assert(BindingCount == HotkeyBindings{}.size() && LightingSize == LightBytes{}.size());
static_assert(keyRecordAddress(4, 13) == 2833);
static_assert(bindingAddress(4, 3) == 0x1F53);
static_assert(lightingAddress(4) == 0x1F7C);

}  // namespace MemoryMap
}  // namespace stormcrest::core
