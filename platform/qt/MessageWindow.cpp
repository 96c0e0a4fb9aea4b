#include "platform/qt/MessageWindow.h"

#include <QCoreApplication>

#include "platform/qt/WindowMessage.h"

namespace platform {

bool MessageWindow::post(QObject* window, std::uint32_t number, std::uintptr_t wParam,
                         std::intptr_t lParam) {
    if (window == nullptr) return false;
    QCoreApplication::postEvent(window, new WindowMessage(number, wParam, lParam));
    return true;
}

bool MessageWindow::send(QObject* window, std::uint32_t number, std::uintptr_t wParam,
                         std::intptr_t lParam) {
    if (window == nullptr) return false;
    WindowMessage message(number, wParam, lParam);
    QCoreApplication::sendEvent(window, &message);
    return true;
}

}  // namespace platform
