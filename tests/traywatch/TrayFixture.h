#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "EventLoopWait.h"
#include "InProcessKeyboard.h"
#include "RecordingLauncher.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "core/ConfigurationProgramCheck.h"
#include "platform/posix/FileRegistry.h"
#include "suite/ApFlag.h"
#include "traywatch/TZnForm3Trayicon.h"

// Whether the configuration program runs, as the test says.
class SwitchableConfigurationProgram : public stormcrest::core::ConfigurationProgramCheck {
  public:
    bool configurationProgramRunning() const override { return running; }

    bool running = false;
};

// A machine with the hives and the shared folder in a temporary folder, the emulated keyboard in
// this process, programs started into a record, the clicks on a virtual clock.
class TrayFixture : public testing::Test {
  protected:
    TrayFixture() {
        environment.set("STORMCREST_USER_HIVE", (temp / "user").string());
        environment.set("STORMCREST_MACHINE_HIVE", (temp / "machine").string());
        // The per-user documents folder, used when the machine hive names none.
        environment.set("XDG_DATA_HOME", (temp / "data").string());
        temp.makePrivateFolders(documents());
        platform::FileRegistry::writeString(
            platform::Hive::Machine,
            u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
            u"Common Documents", documents().u16string(), platform::CreateKey::Yes);
    }

    std::filesystem::path documents() const { return temp / "docs"; }
    std::filesystem::path launchPathFile() const {
        return documents() / "ZentorVyrel" / "LaunchPath.ini";
    }

    traywatch::TZnForm3Trayicon& start(const stormcrest::core::ConfigurationProgramCheck* check) {
        traywatch::TrayServices services;
        services.keyboard = &keyboard;
        services.launcher = &launcher;
        services.configurationProgram = check;
        services.clock = [this] { return now; };
        services.programFolder = QStringLiteral("/opt/zentor/bin");
        services.trayHostAvailable = [this] { return trayHost; };
        form = std::make_unique<traywatch::TZnForm3Trayicon>(std::move(services));
        return *form;
    }
    traywatch::TZnForm3Trayicon& start() { return start(&configurationProgram); }
    static std::uint32_t apFlag() { return suite::ApFlag::read(); }
    static bool settle(const std::function<bool()>& condition) {
        return testsupport::waitUntil(condition);
    }
    // Runs the event loop a while, for what must not happen.
    static void runEventsFor(int ms) {
        testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(ms));
    }

    testsupport::TempFolder temp;
    testsupport::ScopedEnvironment environment;
    testsupport::InProcessKeyboard keyboard;
    RecordingLauncher launcher;
    SwitchableConfigurationProgram configurationProgram;
    stormcrest::core::TransferTime now{0};
    bool trayHost = true;
    std::unique_ptr<traywatch::TZnForm3Trayicon> form;
};
