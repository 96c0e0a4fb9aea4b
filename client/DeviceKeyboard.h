#pragma once

#include "client/Keyboard.h"
#include "client/KeyboardLink.h"

namespace client {

// The keyboard's devices through the libraries: Hidlink for the commands and the presence,
// Rawtap for the input reports. Both libraries are one per process, whichever window asks.
class DeviceKeyboard : public Keyboard {
  public:
    stormcrest::core::CommandSink& commands() override { return link_; }
    void startDriver(QObject& window) override;
    void startInputWatch(QObject& window) override;

  private:
    KeyboardLink link_;
};

}  // namespace client
