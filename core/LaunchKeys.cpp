#include "core/LaunchKeys.h"

#include <string>

namespace stormcrest::core {
namespace {

// " " is what the launch-path file yields for a missing entry; no program can be opened by it.
bool isMissingPath(std::u16string_view path) {
    return path.find_first_not_of(u' ') == std::u16string_view::npos;
}

}  // namespace

bool LaunchKeys::launchKeyPressed(std::uint8_t launchCode) {
    const auto at = model_.slotWithLaunchCode(launchCode);
    if (!at) return true;
    if (!sharedFolder_.launchPathFileFound()) return false;
    const std::u16string path = paths_.read(at->profile, at->slot);
    if (!isMissingPath(path)) launcher_.open(path);
    return true;
}

}  // namespace stormcrest::core
