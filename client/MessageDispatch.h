#pragma once

#include <QEvent>

#include "client/KeyboardEvents.h"

namespace client {

// Hands a client window's window messages to the program's handlers by their number: the input,
// presence, absence, session-change and quit messages.
class MessageDispatch {
  public:
    // False when the event carries no window message, for the window's own handling. Every
    // window message counts as handled: one of another number is dropped, as its parameters
    // could be anything.
    static bool dispatch(const QEvent* event, KeyboardEvents& to);
};

}  // namespace client
