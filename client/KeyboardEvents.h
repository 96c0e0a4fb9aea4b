#pragma once

#include <cstdint>

namespace client {

// A program's own handling of the messages of the device libraries and of the session watch,
// one call per message. A window forwards each to its named handler, which hands the transfer
// its part through KeyboardClient.
class KeyboardEvents {
  public:
    virtual ~KeyboardEvents() = default;

    // Rawtap's input report; both records live only during this call (HidInput::unpack).
    virtual void hidInput(std::uintptr_t source, std::intptr_t bytes) = 0;
    // Hidlink found the keyboard's collections, or found none.
    virtual void devicePresent() = 0;
    virtual void deviceAbsent() = 0;
    // The console session's change: messages::SessionConnected, SessionDisconnected or any other
    // value the platform sends.
    virtual void sessionChange(std::uintptr_t change) = 0;
    // A later start asked this one to end: the event loop ends at once, no window is asked first.
    virtual void quit();
};

}  // namespace client
