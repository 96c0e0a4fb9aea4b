#pragma once

#include <optional>
#include <string>

namespace suite {

// What the installers left in the machine hive; nullopt when the value is missing.
class InstallPaths {
  public:
    static std::optional<std::u16string> stormcrestAppPath();
    static std::optional<std::u16string> zentorAppPath();
    static std::optional<std::u16string> displayVersion();
};

}  // namespace suite
