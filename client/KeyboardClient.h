#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "core/DecodedInputReport.h"
#include "core/Transfer.h"

namespace client {

// A program's tie to the keyboard through one client window: starts and stops the device
// libraries for it, and gives the transfer its part of each message the window receives. Which
// messages reach the transfer is the program's choice, made in its KeyboardEvents.
class KeyboardClient {
  public:
    // The transfer with its time brought up to date, ready for an event.
    using TransferAccess = std::function<stormcrest::core::Transfer&()>;

    KeyboardClient(QObject& window, TransferAccess transfer)
        : window_(window), transfer_(std::move(transfer)) {}

    // Hidlink on the keyboard's write collection; its presence or absence message reaches the
    // window once the event loop turns.
    void startDriver();
    // Rawtap: from then on every input report of the watched collections reaches the window.
    void startInputWatch();
    // Stops Hidlink's readers and closes the keyboard's collections. The configuration program
    // leaves that to the end of the process.
    static void stopDriver();

    // Decodes an input message's report into the transfer and says what it held.
    stormcrest::core::DecodedInputReport inputReport(std::uintptr_t source, std::intptr_t bytes);
    void keyboardArrived() { transfer_().keyboardArrived(); }
    void keyboardLeft() { transfer_().keyboardLeft(); }
    // Only the session change is looked at, and only its connect and disconnect.
    void sessionMessage(std::uint32_t message, std::uintptr_t change);

  private:
    QObject& window_;
    TransferAccess transfer_;
};

}  // namespace client
