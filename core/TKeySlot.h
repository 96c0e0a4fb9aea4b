#pragma once

#include <cstdint>

#include "core/TKeyRecord.h"
#include "core/Utf16Field.h"

namespace stormcrest::core {

using SlotName = Utf16Field<256>;
using LaunchPath = Utf16Field<512>;

// One programmable key of one profile.
struct TKeySlot {
    TKeyRecord keyRecord = freshRecord();
    SlotName name{u"Normal"};
    std::int32_t functionCode = 0;
    LaunchPath launchPath{};
    // Only the low byte reaches the keyboard.
    std::uint32_t launchCode = 0;

    static TKeyRecord freshRecord() {
        TKeyRecord record;
        record.setKind(TKeyRecord::KindOneTime);
        return record;
    }

    friend bool operator==(const TKeySlot&, const TKeySlot&) = default;
};

}  // namespace stormcrest::core
