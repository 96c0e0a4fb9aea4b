#pragma once

#include <cstddef>

#include "core/TKeyRecord.h"

namespace stormctl {

class RecordEvents {
  public:
    // Positions 0 up to the last one whose code or flags byte is non-zero; the rest are left out
    // of listings because they hold nothing.
    static std::size_t usedCount(const stormcrest::core::TKeyRecord& record) {
        std::size_t count = stormcrest::core::TKeyRecord::EventCount;
        while (count > 0 && record.eventCode(count - 1) == 0 && record.eventFlags(count - 1) == 0) {
            --count;
        }
        return count;
    }
};

}  // namespace stormctl
