/*
 * Handles a launch code by finding the slot that owns it in the model and reading that slot's path
 * from the store. It opens the path unless it is only spaces; a code that no slot owns is ignored
 * and the report goes on.
 */
#pragma once

#include <cstdint>

#include "core/KeyboardModel.h"
#include "core/LaunchKeyHandler.h"
#include "core/LaunchPathStore.h"
#include "core/ProgramLauncher.h"
#include "core/SharedFolderCheck.h"

namespace stormcrest::core {

// Opens the program stored for the slot whose launch code the keyboard reports.
class LaunchKeys : public LaunchKeyHandler {
  public:
    // All four objects are held by reference, so each must outlive this handler.
    LaunchKeys(const KeyboardModel& model, const LaunchPathStore& paths,
               const SharedFolderCheck& sharedFolder, ProgramLauncher& launcher)
        : model_(model), paths_(paths), sharedFolder_(sharedFolder), launcher_(launcher) {}

    bool launchKeyPressed(std::uint8_t launchCode) override;

  private:
    const KeyboardModel& model_;
    const LaunchPathStore& paths_;
    const SharedFolderCheck& sharedFolder_;
    ProgramLauncher& launcher_;
};

}  // namespace stormcrest::core
