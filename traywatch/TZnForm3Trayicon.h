#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>

#include "client/DeviceKeyboard.h"
#include "client/KeyboardEvents.h"
#include "core/ClickCounter.h"
#include "core/CompanionLaunch.h"
#include "core/TrayHostPresence.h"
#include "suite/SharedLaunchPaths.h"
#include "traywatch/TrayServices.h"

namespace platform {
class ProgramLauncher;
class SessionWatch;
}  // namespace platform

namespace traywatch {

// The tray companion's form, never shown: the client window of Hidlink and Rawtap and of the
// session watch, the owner of the notification-area icon. It raises APflag at its start, when
// the keyboard leaves and when the console session connects; it starts the configuration program
// on a double click of the icon, and a launch key's program while that program does not run.
class TZnForm3Trayicon : public QObject, public client::KeyboardEvents {
  public:
    explicit TZnForm3Trayicon(TrayServices services = {});
    ~TZnForm3Trayicon() override;

    static constexpr const char* Caption = "ZentorVyrelTrayicon";
    static constexpr const char* Tooltip = "Zentor Stormcrest";
    // How often the notification area is looked for, so that a restarted one gets the icon again.
    static constexpr std::chrono::milliseconds TrayHostCheck{2000};

    void FormCreate();
    // Each left-button release on the icon.
    void TrayIcon1Click();
    void HandleHidInput(std::uintptr_t source, std::intptr_t bytes);
    void HandleDevicePresent() {}
    void HandleDeviceAbsent();
    void HandleSessionChange(std::uintptr_t change);
    // Shows the icon, or adds it anew, whenever a notification area is there.
    void checkTrayHost();

    QSystemTrayIcon* TrayIcon1 = nullptr;

  protected:
    bool event(QEvent* event) override;

  private:
    // client::KeyboardEvents, each to its named handler.
    void hidInput(std::uintptr_t source, std::intptr_t bytes) override {
        HandleHidInput(source, bytes);
    }
    void devicePresent() override { HandleDevicePresent(); }
    void deviceAbsent() override { HandleDeviceAbsent(); }
    void sessionChange(std::uintptr_t change) override { HandleSessionChange(change); }

    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void startConfigurationProgram();
    stormcrest::core::TransferTime now() const;

    client::DeviceKeyboard devices_;
    std::unique_ptr<platform::ProgramLauncher> ownLauncher_;
    std::unique_ptr<stormcrest::core::ConfigurationProgramCheck> ownCheck_;
    TrayServices services_;
    suite::SharedLaunchPaths launchPaths_;
    std::unique_ptr<stormcrest::core::CompanionLaunch> launch_;
    stormcrest::core::ClickCounter clicks_;
    stormcrest::core::TrayHostPresence trayHost_;
    QTimer trayHostTimer_;
    platform::SessionWatch* sessionWatch_ = nullptr;
    const std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

}  // namespace traywatch
