#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/LanguageTable.h"

namespace suite {

// "UILANG.lng" in the installation folder: section "LNG", one text per string identifier.
// The file is read once, by find(); a lookup answers from what was read then.
class LanguageFile {
  public:
    // Looks in the folder that AppPath names; records the path only when the file exists, and
    // reads its texts (none when it cannot be read). Finding again reads the file again.
    bool find();
    bool found() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

    // nullopt when no file was found, or the key is missing or empty; values cut at 511 units.
    std::optional<std::u16string> lookup(std::int32_t identifier) const;
    // Key "0"; 1033 without a file or key.
    std::int32_t languageId() const;

  private:
    std::filesystem::path path_;
    stormcrest::core::LanguageTable texts_;
};

}  // namespace suite
