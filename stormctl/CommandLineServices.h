#pragma once

#include <optional>
#include <utility>

#include "client/KeyboardClient.h"
#include "core/ApFlagStore.h"
#include "core/LaunchKeyHandler.h"
#include "core/SharedFolderCheck.h"
#include "core/StoreFile.h"
#include "core/TransferView.h"

namespace stormctl {

// What a transfer asks of the program around it, as a command-line tool answers it: nothing of
// the configuration program's own state is touched (no store file, no APflag, no programs
// started, no windows).
class CommandLineServices : public stormcrest::core::TransferView,
                            public stormcrest::core::StoreFile,
                            public stormcrest::core::SharedFolderCheck,
                            public stormcrest::core::ApFlagStore,
                            public stormcrest::core::LaunchKeyHandler {
  public:
    explicit CommandLineServices(client::KeyboardClient& keyboard) : keyboard_(keyboard) {}

    void setLocked(bool) override {}
    void refresh() override {}
    void clearKeyCaption(std::size_t) override {}
    void showFanRunning(bool) override {}
    void showPlugInNotice() override {}
    void closePlugInNotice() override {}
    void stopStopwatch() override {}
    void startInputWatch() override { keyboard_.startInputWatch(); }
    void showUploadRefused(stormcrest::core::UploadRefusal why) override { refusal_ = why; }

    void saveStore(stormcrest::core::StoreChange) override {}
    // The tool keeps no store: the model holds what the command gave it.
    bool loadStore() override { return true; }
    bool saveable() const override { return true; }
    bool launchPathFileFound() const override { return true; }
    void storeApFlagZero() override {}
    bool launchKeyPressed(std::uint8_t) override { return true; }

    // Why the last upload did not start, if it did not.
    std::optional<stormcrest::core::UploadRefusal> takeRefusal() {
        return std::exchange(refusal_, std::nullopt);
    }

  private:
    client::KeyboardClient& keyboard_;
    std::optional<stormcrest::core::UploadRefusal> refusal_;
};

}  // namespace stormctl
