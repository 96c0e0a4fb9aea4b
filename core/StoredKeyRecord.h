#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/TKeySlot.h"

namespace stormcrest::core {

// One key slot as the store, profile and macro files hold it (1664 bytes): the key record in a
// 128-byte field, the name in 512 bytes and the launch path in 1024 bytes, each zero-filled.
struct StoredKeyRecord {
    static constexpr std::size_t Size = 1664;
    static constexpr std::size_t NameOffset = 128;
    static constexpr std::size_t PathOffset = 640;

    TKeyRecord record{};
    SlotName name{};
    LaunchPath launchPath{};

    void encode(std::span<std::uint8_t> out) const;
    // Text without a terminator inside its field is cut to the field's capacity.
    static StoredKeyRecord decode(std::span<const std::uint8_t> in);

    friend bool operator==(const StoredKeyRecord&, const StoredKeyRecord&) = default;
};

static_assert(StoredKeyRecord::PathOffset + 2 * LaunchPath{}.units.size() == StoredKeyRecord::Size);

}  // namespace stormcrest::core
