#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "client/Keyboard.h"
#include "core/DecodedInputReport.h"
#include "core/Transfer.h"

namespace client {

// A program's tie to its keyboard through one client window: starts the keyboard's messages to
// it, and gives the transfer its part of each message the window receives. Which messages reach
// the transfer is the program's choice, made in its KeyboardEvents.
class KeyboardClient {
  public:
    // The transfer with its time brought up to date, ready for an event.
    using TransferAccess = std::function<stormcrest::core::Transfer&()>;

    KeyboardClient(QObject& window, Keyboard& keyboard, TransferAccess transfer)
        : window_(window), keyboard_(keyboard), transfer_(std::move(transfer)) {}

    // The keyboard's presence or absence message reaches the window once the event loop turns.
    void startDriver() { keyboard_.startDriver(window_); }
    // From then on every input report of the watched collections reaches the window.
    void startInputWatch() { keyboard_.startInputWatch(window_); }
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
    Keyboard& keyboard_;
    TransferAccess transfer_;
};

}  // namespace client
