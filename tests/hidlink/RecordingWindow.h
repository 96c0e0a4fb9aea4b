/*
 * Turns each window message delivered as a Qt event into a Received record, copying out the
 * structures its pointer parameters point to so tests can read them later. event() appends these
 * records to messages in arrival order, and of() filters that list by message number.
 */
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/qt/WindowMessage.h"
#include "rawtap/Rawtap.h"

namespace hidlinktest {

// A client window that keeps every message it gets, with copies of what the pointers carried.
class RecordingWindow : public QObject {
  public:
    struct Received {
        std::uint32_t number = 0;
        std::uintptr_t wParam = 0;
        HidInputSource source{};               // HidInputMessage only
        std::array<std::uint8_t, 32> bytes{};  // HidInputMessage: 16 bytes; reader reports: 32
    };

    explicit RecordingWindow(std::uint32_t readerMessage = 1124) : readerMessage_(readerMessage) {}

    // Events that are not window messages go to QObject unchanged; every window message is kept,
    // and one with an unknown number is kept with zero bytes.
    bool event(QEvent* event) override {
        const auto* message = platform::WindowMessage::from(event);
        if (message == nullptr) return QObject::event(event);
        Received received{message->number(), message->wParam(), {}, {}};
        if (message->number() == RAWTAP_HID_INPUT_MESSAGE) {
            // wParam and lParam are both taken as addresses, so both must be valid for a HID input
            // message.
            received.source = *reinterpret_cast<const HidInputSource*>(message->wParam());
            const auto* bytes = reinterpret_cast<const HidInputBytes*>(message->lParam());
            std::copy_n(bytes->bytes, 16, received.bytes.begin());
        } else if (message->number() == readerMessage_) {
            std::copy_n(reinterpret_cast<const std::uint8_t*>(message->lParam()), 32,
                        received.bytes.begin());
        }
        messages.push_back(received);
        return true;
    }

    // Returns copies, in arrival order.
    std::vector<Received> of(std::uint32_t number) const {
        std::vector<Received> matching;
        for (const auto& m : messages) {
            if (m.number == number) matching.push_back(m);
        }
        return matching;
    }

    std::vector<Received> messages;

  private:
    std::uint32_t readerMessage_;
};

}  // namespace hidlinktest
