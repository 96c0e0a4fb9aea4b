#pragma once

#include <QObject>
#include <cstdint>

namespace platform {

// Posting and sending window messages to a client window.
class MessageWindow {
  public:
    // Queued: handled later by the window's thread. False when there is no window.
    static bool post(QObject* window, std::uint32_t number, std::uintptr_t wParam,
                     std::intptr_t lParam);
    // Direct: handled before this returns; call on the window's own thread.
    static bool send(QObject* window, std::uint32_t number, std::uintptr_t wParam,
                     std::intptr_t lParam);
};

}  // namespace platform
