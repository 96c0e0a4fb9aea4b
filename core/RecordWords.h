#pragma once

#include <cstdint>
#include <string>

namespace stormcrest::core {

// The words a key record's parts are listed with, alike in every listing and comparison.
class RecordWords {
  public:
    // "0x1F".
    static std::string hexByte(std::uint8_t value);
    // The function's caption, "none" for 0, "invalid (N)" for a code no function has.
    static std::string function(std::int32_t code);
    // The key's name, "usage 0x.." for a usage without one.
    static std::string usage(std::uint8_t usage);
    // "one-time", "repeat while held", "repeat until next key"; "kind 0x.." for any other kind.
    static std::string repeatMode(std::uint8_t kind);
};

}  // namespace stormcrest::core
