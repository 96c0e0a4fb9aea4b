#pragma once

#include <cstddef>
#include <string_view>

#include "core/ConfigurationFile.h"

namespace stormctl::json_format {

// Fixed words and limits of the JSON that dump writes and build reads.
inline constexpr std::string_view FormatName = "stormcrest";
inline constexpr int Version = 1;
inline constexpr std::string_view StoreKind = "store";
inline constexpr std::string_view ProfileKind = "profile";
inline constexpr std::string_view MacroKind = "macro";
// Residue may grow a file to this size and no further: the most that show and dump read, so that
// whatever build writes reads back.
inline constexpr std::size_t MaxFileSize = stormcrest::core::ConfigurationFile::ReadLimit;
// Build takes any dump of any file dump reads. Dump writes under 64 bytes of JSON per byte of the
// file: a residue run costs under 60 with its offset and indentation and spans at least two bytes
// (its own and the equal one before the next run), a macro event's object under 70 for its two
// bytes, a name or path of control characters six per two-byte unit.
inline constexpr std::size_t MaxTextSize = 64 * MaxFileSize;
// Dump nests nine levels deep (document, profiles, profile, keys, key, record, events, event,
// value); deeper text is no dump, and is refused before it costs memory for every level.
inline constexpr int MaxDepth = 64;
// Dump writes far fewer values: three for each residue run (its object, offset and hex), runs
// within the store format at least two bytes apart and one run past it, and under 10 000 for the
// fields. Each value costs memory many times its text.
inline constexpr std::size_t MaxValues = 8 * stormcrest::core::ConfigurationFile::StoreFileSize;

}  // namespace stormctl::json_format
