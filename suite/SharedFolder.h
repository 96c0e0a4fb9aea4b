#pragma once

#include <filesystem>
#include <optional>

namespace suite {

// The program's folder inside the shared documents folder, where the store file and the
// launch-path file live. Every lookup is nullopt when the machine hive does not name the shared
// documents folder.
class SharedFolder {
  public:
    static std::optional<std::filesystem::path> documents();
    static std::optional<std::filesystem::path> programFolder();
    static std::optional<std::filesystem::path> storeFile();
    static std::optional<std::filesystem::path> launchPathFile();
    // Creates the program folder; false when it is unknown or could not be created.
    static bool ensureFolder();
};

}  // namespace suite
