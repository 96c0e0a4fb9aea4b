#pragma once

#include <cstddef>
#include <cstdint>

namespace stormcrest::core {

// The keyboard's report identifiers. A command's first byte is its feature report identifier.
inline constexpr std::uint8_t WriteFeatureReportId = 3;  // on WriteCollection
inline constexpr std::uint8_t ReadFeatureReportId = 4;   // on ReadCollection
inline constexpr std::uint8_t ReplyInputReportId = 4;    // replies, on ReadCollection
inline constexpr std::uint8_t EventInputReportId = 2;    // key events, status-changed notice
inline constexpr std::uint8_t MediaInputReportId = 1;    // media keys, on ConsumerCollection

// Commands and replies: the identifier, the address (little-endian) and the data bytes.
inline constexpr std::size_t ReportLength = 8;
inline constexpr std::size_t FirstDataByte = 3;

// Where an event report carries its launch code and its status-changed marker.
inline constexpr std::size_t LaunchCodeByte = 3;
inline constexpr std::size_t NoticeMarkerByte = 2;
inline constexpr std::uint8_t StatusChangedMarker = 4;

// Where the status reply carries the fan state and the active profile (1..5).
inline constexpr std::size_t FanByte = 3;
inline constexpr std::uint8_t FanRunning = 1;
inline constexpr std::size_t ActiveProfileByte = 5;

}  // namespace stormcrest::core
