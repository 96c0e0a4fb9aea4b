#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace suite {

// "UILANG.lng" in the installation folder: section "LNG", one text per string identifier.
// The file is read again at every lookup.
class LanguageFile {
  public:
    // Looks in the folder that AppPath names; records the path only when the file exists.
    bool find();
    bool found() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

    // nullopt when no file was found, or the key is missing or empty; values cut at 511 units.
    std::optional<std::u16string> lookup(std::int32_t identifier) const;
    // Key "0"; 1033 without a file or key.
    std::int32_t languageId() const;

  private:
    std::filesystem::path path_;
};

}  // namespace suite
