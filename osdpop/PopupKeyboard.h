#pragma once

#include <memory>

#include "client/Keyboard.h"
#include "client/KeyboardLink.h"

namespace rawtap {
class RawInputWatcher;
}

namespace osdpop {

// The keyboard as the pop-up reaches it: Hidlink started on the consumer collection, and input
// watched on its own, on the consumer collection too, where the media keys report.
class PopupKeyboard : public client::Keyboard {
  public:
    PopupKeyboard();
    ~PopupKeyboard() override;

    stormcrest::core::CommandSink& commands() override { return link_; }
    void startDriver(QObject& window) override;
    void startInputWatch(QObject& window) override;

  private:
    client::KeyboardLink link_;
    std::unique_ptr<rawtap::RawInputWatcher> watcher_;
    bool driverStarted_ = false;
};

}  // namespace osdpop
