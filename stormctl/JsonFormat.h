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

}  // namespace stormctl::json_format
