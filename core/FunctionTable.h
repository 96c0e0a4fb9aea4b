#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/FunctionCode.h"

namespace stormcrest::core {

// The fixed record and caption each function writes into a key slot.
struct FunctionInfo {
    FunctionCode code;
    std::u16string_view caption;  // also the name written into the slot, where one is
    bool writesName;
    // Event bytes written from byte 0; bytes after them keep their values. A LAUNCH
    // record is built from the slot's launch code instead (see launchEvents).
    std::span<const std::uint8_t> events;
};

class FunctionTable {
  public:
    // Code 0 to 17; nullopt for any other value.
    static std::optional<FunctionInfo> find(std::int32_t code);
    static std::u16string_view caption(std::int32_t code);
    // The four event bytes of a LAUNCH record for a launch code.
    static std::array<std::uint8_t, 4> launchEvents(std::uint8_t launchCode);
};

}  // namespace stormcrest::core
