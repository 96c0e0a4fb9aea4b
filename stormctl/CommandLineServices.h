#pragma once

#include <QObject>

#include "core/ApFlagStore.h"
#include "core/CommandSink.h"
#include "core/ProgramLauncher.h"
#include "core/SharedFolderCheck.h"
#include "core/StoreFile.h"
#include "core/TransferWindow.h"

namespace stormctl {

// What the engine asks of a main window, as a command-line tool answers it: reports go to the
// keyboard through Hidlink, and nothing of the configuration program's own state is touched
// (no store file, no APflag, no programs started, no dialogs).
class CommandLineServices : public stormcrest::core::CommandSink,
                            public stormcrest::core::TransferWindow,
                            public stormcrest::core::StoreFile,
                            public stormcrest::core::SharedFolderCheck,
                            public stormcrest::core::ApFlagStore,
                            public stormcrest::core::ProgramLauncher {
  public:
    explicit CommandLineServices(QObject* client) : client_(client) {}

    void send(stormcrest::core::HidCollection collection, const stormcrest::core::CommandReport& report) override;

    void setEnabled(bool) override {}
    void refreshView() override {}
    bool confirmReset() override { return true; }
    std::u16string languageString(int) const override { return {}; }
    void clearSlotCaption(std::size_t) override {}
    void setFanIndicatorVisible(bool) override {}
    void showForm(std::string_view) override {}
    void closeForm(std::string_view) override {}
    void stopStopwatch() override {}
    void startRawtap() override;

    void saveStore() override {}
    void loadStore() override {}
    bool launchPathFileFound() const override { return true; }
    void storeApFlagZero() override {}
    bool open(std::u16string_view) override { return false; }

  private:
    QObject* client_;
};

}  // namespace stormctl
