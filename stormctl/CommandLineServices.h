#pragma once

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

    void saveStore() override {}
    void loadStore() override {}
    bool launchPathFileFound() const override { return true; }
    void storeApFlagZero() override {}
    bool launchKeyPressed(std::uint8_t) override { return true; }

  private:
    client::KeyboardClient& keyboard_;
};

}  // namespace stormctl
