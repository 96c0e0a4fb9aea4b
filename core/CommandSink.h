#pragma once

#include "core/CommandReport.h"
#include "core/HidCollection.h"

namespace stormcrest::core {

// Hands one command report to the keyboard's collection; the keyboard acknowledges nothing.
class CommandSink {
  public:
    virtual ~CommandSink() = default;

    virtual void send(HidCollection collection, const CommandReport& report) = 0;
};

}  // namespace stormcrest::core
