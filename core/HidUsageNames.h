#pragma once

#include <cstdint>
#include <string_view>

namespace stormcrest::core {

// English names of the keyboard usages a key record can hold, for listing recorded macros.
class HidUsageNames {
  public:
    // Empty for a usage without a name (reserved, vendor or out of the keyboard page's keys).
    static std::u16string_view name(std::uint8_t usage);
};

}  // namespace stormcrest::core
