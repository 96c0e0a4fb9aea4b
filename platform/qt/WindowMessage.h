#pragma once

#include <QEvent>
#include <cstdint>

namespace platform {

// A window message as the suite's libraries and programs exchange them: a number and two
// parameters, carried by an event to a client "window", which is a QObject.
class WindowMessage : public QEvent {
  public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(QEvent::User + 0x400);

    WindowMessage(std::uint32_t number, std::uintptr_t wParam, std::intptr_t lParam)
        : QEvent(EventType), number_(number), wParam_(wParam), lParam_(lParam) {}

    std::uint32_t number() const { return number_; }
    std::uintptr_t wParam() const { return wParam_; }
    std::intptr_t lParam() const { return lParam_; }

    // The message an event carries, or nullptr when it is another kind of event.
    static const WindowMessage* from(const QEvent* event) {
        return event != nullptr && event->type() == EventType
                   ? static_cast<const WindowMessage*>(event)
                   : nullptr;
    }

  private:
    std::uint32_t number_;
    std::uintptr_t wParam_;
    std::intptr_t lParam_;
};

}  // namespace platform
