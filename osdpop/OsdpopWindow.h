#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

#include "client/Keyboard.h"
#include "client/KeyboardEvents.h"
#include "core/OsdReaction.h"
#include "core/OsdView.h"

namespace osdpop {

// The pop-up program's main window, never shown: the keyboard's messages reach it, and it owns
// the timer that hides the pop-up.
class OsdpopWindow : public QObject, public client::KeyboardEvents {
  public:
    OsdpopWindow(client::Keyboard& keyboard, stormcrest::core::OsdView& popup);

    // Hidlink on the consumer collection, then the input watch.
    void start();

    void hidInput(std::uintptr_t source, std::intptr_t bytes) override;
    void devicePresent() override {}
    void deviceAbsent() override {}
    void sessionChange(std::uintptr_t) override {}

  protected:
    bool event(QEvent* event) override;

  private:
    stormcrest::core::TransferTime now() const;
    void rearm();
    void timerFired();

    client::Keyboard& keyboard_;
    stormcrest::core::OsdReaction reaction_;
    QTimer timer_;
    const std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

}  // namespace osdpop
