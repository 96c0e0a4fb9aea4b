/*
 * Resolves the socket folder from the environment on every call, with nothing cached. socketPath
 * appends ".sock" to a name and places it in that folder.
 */
#include "device/EmulatorRuntime.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace device {
namespace {

// A variable that is set but empty counts as unset, so the next choice is used.
const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path EmulatorRuntime::folder() {
    if (const char* chosen = nonEmptyEnv("STORMEMU_RUNTIME_DIR")) return chosen;
    if (const char* runtime = nonEmptyEnv("XDG_RUNTIME_DIR"))
        return std::filesystem::path(runtime) / "stormemu";
    return std::filesystem::path("/tmp") / ("stormemu-" + std::to_string(::getuid()));
}

std::filesystem::path EmulatorRuntime::socketPath(std::string_view name) {
    return folder() / (std::string(name) + ".sock");
}

}  // namespace device
