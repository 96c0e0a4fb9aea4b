#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The user's base folders as the XDG rules name them: the variable when it holds an absolute
// path (a relative one is ignored), else the given folder under HOME; nullopt when HOME is not
// absolute either.
class XdgBaseFolder {
  public:
    static std::optional<std::filesystem::path> data();
    static std::optional<std::filesystem::path> state();

  private:
    static std::optional<std::filesystem::path> lookUp(const char* variable,
                                                       const std::filesystem::path& underHome);
};

}  // namespace platform
