#pragma once

#include <cstdint>

#include "core/ScanCode.h"

namespace stormcrest::core {

// Set-1 scan codes as keyboard usages (HID page 7): the usual correspondence, with Pause as
// normal scan code 45, Num Lock as extended 45 and Break as extended 46.
class ScanToUsageTable {
  public:
    // 0 for a scan code the table does not hold.
    static std::uint8_t usage(ScanCode scan);
};

}  // namespace stormcrest::core
