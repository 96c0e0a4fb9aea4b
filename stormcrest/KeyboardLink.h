#pragma once

#include <QObject>

#include "core/CommandSink.h"

namespace stormcrest {

// Commands to the keyboard through Hidlink; the raw-input watcher started on the main window.
class KeyboardLink : public core::CommandSink {
  public:
    void send(core::HidCollection collection, const core::CommandReport& report) override;
};

}  // namespace stormcrest
