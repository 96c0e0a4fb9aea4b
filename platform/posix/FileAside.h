#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Moves a file out of the way, in its own folder, under a name no earlier one has taken:
// "<name>.<mark>-<YYYYMMDD-HHMMSS>", then with "-2", "-3", ... The entry itself moves: a link
// stays a link and its target is untouched.
class FileAside {
  public:
    // The name it now has; nullopt when nothing is there or it could not be moved.
    static std::optional<std::filesystem::path> move(const std::filesystem::path& file,
                                                     std::string_view mark);
};

}  // namespace platform
