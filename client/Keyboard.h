#pragma once

#include <QObject>

#include "core/CommandSink.h"

namespace client {

// The keyboard as a program reaches it: commands through its sink, and its presence, absence
// and input reports as the window messages of core/Messages.h, handed to a client window from
// the event loop.
class Keyboard {
  public:
    virtual ~Keyboard() = default;

    virtual stormcrest::core::CommandSink& commands() = 0;
    // The presence or absence message reaches the window once the event loop turns, and again
    // whenever the keyboard comes or goes.
    virtual void startDriver(QObject& window) = 0;
    // From then on every input report of the watched collections reaches the window; its two
    // records live only while the message is handled.
    virtual void startInputWatch(QObject& window) = 0;
};

}  // namespace client
