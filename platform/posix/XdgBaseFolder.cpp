/*
 * data and state differ only in the variable they read and the folder they fall back to under
 * HOME. lookUp prefers the variable, then HOME, and normalises the result lexically. For example,
 * with XDG_STATE_HOME unset and HOME "/home/u/", state gives "/home/u/.local/state".
 */
#include "platform/posix/XdgBaseFolder.h"

#include <cstdlib>

namespace platform {

std::optional<std::filesystem::path> XdgBaseFolder::data() {
    return lookUp("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::optional<std::filesystem::path> XdgBaseFolder::state() {
    return lookUp("XDG_STATE_HOME", std::filesystem::path(".local") / "state");
}

std::optional<std::filesystem::path> XdgBaseFolder::lookUp(const char* variable,
                                                           const std::filesystem::path& underHome) {
    const char* value = std::getenv(variable);
    // An empty or relative value is ignored rather than resolved against our working folder.
    if (value != nullptr && std::filesystem::path(value).is_absolute()) {
        return std::filesystem::path(value).lexically_normal();
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || !std::filesystem::path(home).is_absolute()) return std::nullopt;
    return (std::filesystem::path(home) / underHome).lexically_normal();
}

}  // namespace platform
