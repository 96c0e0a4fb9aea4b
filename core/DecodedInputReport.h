#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/MemoryMap.h"

namespace stormcrest::core {

struct ReadReply {
    std::uint16_t address = 0;
    std::array<std::uint8_t, MemoryMap::WriteLength> data{};
};

struct StatusReply {
    bool fanRunning = false;
    std::uint8_t activeProfile = 0;  // 1..5 as the keyboard reports it
};

struct KeyEvent {
    std::uint8_t launchCode = 0;
};

// What one input report of the keyboard says. The tests are independent, so one report can
// carry more than one meaning; none set means the report is not decoded.
struct DecodedInputReport {
    std::optional<ReadReply> readReply;
    std::optional<StatusReply> statusReply;
    std::optional<KeyEvent> keyEvent;
    bool statusChanged = false;

    bool decoded() const { return readReply || statusReply || keyEvent || statusChanged; }
};

}  // namespace stormcrest::core
