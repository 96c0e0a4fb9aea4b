#pragma once

#include <array>
#include <cstdint>

#include "core/HidCollection.h"
#include "core/InputReportDecoder.h"
#include "core/KeyboardModel.h"
#include "core/ProgramLauncher.h"
#include "core/TransferEngine.h"
#include "core/TransferServices.h"

namespace stormcrest::core {

// What the main window does when the keyboard reports, comes or goes, and when its session is
// connected to or disconnected from the console.
class DeviceNotifications {
  public:
    using ReportBytes = std::array<std::uint8_t, 8>;

    DeviceNotifications(KeyboardModel& model, TransferEngine& engine, TransferServices services,
                        ProgramLauncher& launcher, std::uint16_t keyboardProductId);

    void HandleHidInput(std::uint16_t productId, HidCollection source, const ReportBytes& bytes);
    void HandleDevicePresent();
    void HandleDeviceAbsent();
    // Only the session-change message is looked at; the message is never marked handled.
    void AppEvtMessage(std::uint32_t message, std::uintptr_t wParam);

  private:
    void storeReply(const ReadReply& reply);
    void storeLighting(const ReadReply& reply);
    void storeBinding(const ReadReply& reply);
    // False when the launch-path file cannot be located: the message's handling ends there.
    bool launch(std::uint8_t launchCode);
    void sessionConnected();
    void sessionDisconnected();

    KeyboardModel& model_;
    TransferEngine& engine_;
    TransferServices io_;
    ProgramLauncher& launcher_;
    InputReportDecoder decoder_;
};

}  // namespace stormcrest::core
