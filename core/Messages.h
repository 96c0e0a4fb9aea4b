// Message numbers that cross between the libraries and the programs. They are fixed: every
// program and both libraries must agree on them.
#pragma once

#include <cstdint>

namespace messages {

// Hidlink's own client message as the configuration program and the tray companion give it.
inline constexpr std::uint32_t HidlinkClientMessage = 1124;
// Hidlink's client message before InitDriver sets one, and the pop-up's client message.
inline constexpr std::uint32_t HidlinkDefaultClientMessage = 1280;
// Hidlink's internal message from a reader thread to its notification window.
inline constexpr std::uint32_t HidlinkReaderReportMessage = 1282;
inline constexpr std::uint32_t HidInputMessage = 1301;
inline constexpr std::uint32_t DevicePresentMessage = 1536;
inline constexpr std::uint32_t DeviceAbsentMessage = 1792;
// The editor's private message for recorded keystrokes.
inline constexpr std::uint32_t MacroKeyMessage = 0x6A66;
inline constexpr std::uint32_t SessionChangeMessage = 0x2B1;
inline constexpr std::uint32_t SessionConnected = 1;
inline constexpr std::uint32_t SessionDisconnected = 2;
inline constexpr std::uint32_t QuitMessage = 0x12;

}  // namespace messages
