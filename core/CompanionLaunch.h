#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/ConfigurationProgramCheck.h"
#include "core/InputSource.h"
#include "core/LaunchPathStore.h"
#include "core/ProgramLauncher.h"
#include "core/ReportIds.h"
#include "core/SharedFolderCheck.h"
#include "core/SlotAddress.h"

namespace stormcrest::core {

// The tray companion's launch keys: a key event of the keyboard starts the program the
// launch-path file holds for the key's profile and slot, unless the configuration program runs.
// The slot comes from the fixed numbering of the launch codes, not from the keyboard's records.
class CompanionLaunch {
  public:
    using ReportBytes = std::array<std::uint8_t, ReportLength>;

    // keyboard: the only sender and collection whose key events count.
    CompanionLaunch(InputSource keyboard, const ConfigurationProgramCheck& configurationProgram,
                    const LaunchPathStore& paths, const SharedFolderCheck& sharedFolder,
                    ProgramLauncher& launcher)
        : keyboard_(keyboard),
          configurationProgram_(configurationProgram),
          paths_(paths),
          sharedFolder_(sharedFolder),
          launcher_(launcher) {}

    // True when the launcher started the program.
    bool inputReport(const InputSource& from, const ReportBytes& bytes);

    // Profile 0..4 and slot 0..13 of a code 0x98..0xDD, profile-major; nullopt outside it.
    static std::optional<SlotAddress> slotOf(std::uint8_t launchCode);

  private:
    const InputSource keyboard_;
    const ConfigurationProgramCheck& configurationProgram_;
    const LaunchPathStore& paths_;
    const SharedFolderCheck& sharedFolder_;
    ProgramLauncher& launcher_;
};

}  // namespace stormcrest::core
