#include "osdpop/OsdpopWindow.h"

#include <algorithm>

#include "client/HidInput.h"
#include "client/MessageDispatch.h"
#include "shared/BuildSettings.h"

namespace osdpop {

using stormcrest::core::OsdReaction;
using stormcrest::core::TransferTime;

OsdpopWindow::OsdpopWindow(client::Keyboard& keyboard, stormcrest::core::OsdView& popup)
    : keyboard_(keyboard),
      reaction_({shared::KeyboardVendorId, shared::KeyboardProductId}, keyboard.commands(), popup) {
    setObjectName(QStringLiteral("OSDPOP"));
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { timerFired(); });
}

void OsdpopWindow::start() {
    keyboard_.startDriver(*this);
    keyboard_.startInputWatch(*this);
}

void OsdpopWindow::hidInput(std::uintptr_t source, std::intptr_t bytes) {
    const client::HidInput input = client::HidInput::unpack(source, bytes);
    reaction_.inputReport({client::HidInput::vendorOf(source), input.productId}, input.bytes,
                          now());
    rearm();
}

bool OsdpopWindow::event(QEvent* event) {
    if (client::MessageDispatch::dispatch(event, *this)) return true;
    return QObject::event(event);
}

TransferTime OsdpopWindow::now() const {
    return std::chrono::duration_cast<TransferTime>(std::chrono::steady_clock::now() - origin_);
}

void OsdpopWindow::rearm() {
    const auto next = reaction_.nextTick();
    if (!next) {
        timer_.stop();
        return;
    }
    timer_.start(std::max(TransferTime{0}, *next - now()));
}

void OsdpopWindow::timerFired() {
    reaction_.advance(now());
    rearm();
}

}  // namespace osdpop
