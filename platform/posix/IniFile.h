#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/IniDocument.h"

namespace platform {

// Profile-string reads and writes on a file, with the behaviour the Windows profile functions
// had: a missing file, section or key gives the caller's default, results are cut to the
// caller's buffer, and a write changes only the one line it is about.
class IniFile {
  public:
    // Far above any file of ours: the launch-path file with every path at its longest is ~200 KB.
    static constexpr std::size_t ReadLimit = 4 * 1024 * 1024;

    // bufferUnits counts the terminator, so at most bufferUnits - 1 units come back.
    static std::u16string readString(const std::filesystem::path& file, std::u16string_view section,
                                     std::u16string_view key, std::u16string_view defaultValue,
                                     std::size_t bufferUnits);
    // The whole value, or nullopt when the file, section or key is missing.
    static std::optional<std::u16string> readValue(const std::filesystem::path& file,
                                                   std::u16string_view section,
                                                   std::u16string_view key);
    // Every key of the section and its value, as IniDocument::entries gives them: empty for a
    // missing section, nullopt when the file cannot be read.
    static std::optional<std::vector<std::pair<std::u16string, std::u16string>>> readSection(
        const std::filesystem::path& file, std::u16string_view section);
    static bool sectionExists(const std::filesystem::path& file, std::u16string_view section);

    // Creates the file when missing and keeps its encoding otherwise. False, with the file
    // untouched, when the file or the new value cannot be read back faithfully, or the file
    // cannot be written.
    static bool writeString(const std::filesystem::path& file, std::u16string_view section,
                            std::u16string_view key, std::u16string_view value);
    static bool createSection(const std::filesystem::path& file, std::u16string_view section);
    // Reads, lets change() edit, and writes back only when change() returns true.
    static bool update(const std::filesystem::path& file,
                       const std::function<bool(IniDocument&)>& change);

  private:
    static std::optional<IniDocument> load(const std::filesystem::path& file);
};

}  // namespace platform
