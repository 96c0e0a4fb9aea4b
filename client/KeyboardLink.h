#pragma once

#include "core/CommandSink.h"

namespace client {

// Commands to the keyboard through Hidlink, to every collection of the keyboard that matches.
class KeyboardLink : public stormcrest::core::CommandSink {
  public:
    void send(stormcrest::core::HidCollection collection,
              const stormcrest::core::CommandReport& report) override;
};

}  // namespace client
