/*
 * Unwraps a Qt event into its window message and calls the KeyboardEvents handler matching its
 * number; an event with no window message returns false.
 */
#include "client/MessageDispatch.h"

#include "core/Messages.h"
#include "platform/qt/WindowMessage.h"

namespace client {

bool MessageDispatch::dispatch(const QEvent* event, KeyboardEvents& to) {
    const auto* message = platform::WindowMessage::from(event);
    if (message == nullptr) return false;
    switch (message->number()) {
        case messages::HidInputMessage:
            // wParam is the source record and lParam the bytes record, the order HidInput::unpack
            // takes them in.
            to.hidInput(message->wParam(), message->lParam());
            break;
        case messages::DevicePresentMessage:
            to.devicePresent();
            break;
        case messages::DeviceAbsentMessage:
            to.deviceAbsent();
            break;
        case messages::SessionChangeMessage:
            to.sessionChange(message->wParam());
            break;
        case messages::QuitMessage:
            to.quit();
            break;
        default:
            break;
    }
    return true;
}

}  // namespace client
