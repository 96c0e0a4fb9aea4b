#include "ClientWindow.h"

#include <chrono>

#include "core/Messages.h"
#include "platform/qt/WindowMessage.h"

namespace vmtest {

void ClientWindow::clear() {
    presence_.clear();
    inputs_.clear();
}

std::int64_t ClientWindow::realtimeMicros() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

bool ClientWindow::event(QEvent* event) {
    const auto* message = platform::WindowMessage::from(event);
    if (message == nullptr) return QObject::event(event);
    const std::uint32_t number = message->number();
    if (number == messages::HidInputMessage) {
        onInput(message->wParam(), message->lParam());
    } else if (number == messages::DevicePresentMessage ||
               number == messages::DeviceAbsentMessage) {
        presence_.push_back(number);
    }
    return true;
}

void ClientWindow::onInput(std::uintptr_t wParam, std::intptr_t lParam) {
    ReceivedInput input;
    input.handledAtUs = realtimeMicros();  // first, so the copying below is not counted
    // The library's structures live only while the message is handled: copy them.
    input.source = *reinterpret_cast<const HidInputSource*>(wParam);
    input.bytes = *reinterpret_cast<const HidInputBytes*>(lParam);
    inputs_.push_back(input);
    if (hook_) hook_(input);
}

}  // namespace vmtest
