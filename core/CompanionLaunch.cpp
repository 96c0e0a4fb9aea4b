#include "core/CompanionLaunch.h"

#include <string>

#include "core/KeyboardModel.h"
#include "core/TProfile.h"

namespace stormcrest::core {
namespace {

// The launch-path file yields " " for a missing entry; nothing can be started by a blank text.
bool isBlank(std::u16string_view path) {
    return path.find_first_not_of(u' ') == std::u16string_view::npos;
}

}  // namespace

std::optional<SlotAddress> CompanionLaunch::slotOf(std::uint8_t launchCode) {
    if (!KeyboardModel::isLaunchCode(launchCode)) return std::nullopt;
    const std::size_t index = launchCode - KeyboardModel::FirstLaunchCode;
    return SlotAddress{index / SlotCount, index % SlotCount};
}

bool CompanionLaunch::inputReport(const InputSource& from, const ReportBytes& bytes) {
    if (from != keyboard_) return false;
    // A key event carries the code of the key pressed; its release carries 0.
    if (bytes[0] != EventInputReportId || bytes[LaunchCodeByte] == 0) return false;
    const auto at = slotOf(bytes[LaunchCodeByte]);
    if (!at) return false;
    // Asked now, not remembered: the program may have started or ended a moment ago.
    if (configurationProgram_.configurationProgramRunning()) return false;
    if (!sharedFolder_.launchPathFileFound()) return false;
    const std::u16string path = paths_.read(at->profile, at->slot);
    if (isBlank(path)) return false;
    return launcher_.open(path);
}

}  // namespace stormcrest::core
