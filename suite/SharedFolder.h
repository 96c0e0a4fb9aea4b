#pragma once

#include <filesystem>
#include <optional>

namespace suite {

// The program's folder inside the shared documents folder, where the store file and the
// launch-path file live. The shared documents folder is the one the machine hive names, else
// "stormcrest" in the user's data folder ($XDG_DATA_HOME, ~/.local/share). Every lookup is
// nullopt when neither is known, or when the folder or the program folder is not the user's
// alone (a link, another user's, open to others).
class SharedFolder {
  public:
    static std::optional<std::filesystem::path> documents();
    static std::optional<std::filesystem::path> programFolder();
    static std::optional<std::filesystem::path> storeFile();
    static std::optional<std::filesystem::path> launchPathFile();
    // Creates the shared documents folder and the program folder in it (only the user may enter
    // either; in the user's data folder, the folders above too when missing); false when it is
    // unknown, could not be created, or is not the user's alone.
    static bool ensureFolder();
};

}  // namespace suite
