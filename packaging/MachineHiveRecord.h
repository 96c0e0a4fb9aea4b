#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace packaging {

// What an install leaves in the machine hive for the programs: where its files are, the shared
// documents folder, and the installed version. Merged into the hive's registry.ini value by value,
// each write replacing the file atomically, so every other key and line stays as it was.
class MachineHiveRecord {
  public:
    std::string appPath;  // with the trailing '/' the programs append file names to
    // None for a package: the hive it ships names no user's folder, and one already set stays.
    std::optional<std::filesystem::path> documents;
    std::string displayVersion;

    // The problem, or nullopt when every value was written.
    std::optional<std::string> write() const;

  private:
    struct Value {
        std::u16string key;
        std::u16string name;
        std::string text;
        std::size_t bufferUnits;
    };

    std::optional<std::string> checkFits() const;
    std::vector<Value> values() const;
};

}  // namespace packaging
