#pragma once

#include <cstdint>
#include <vector>

#include "core/StoredKeyRecord.h"

namespace stormcrest::core {

enum class ConfigurationFileKind { Store, Profile };

struct StoredSlot {
    std::uint16_t functionCode = 0;
    StoredKeyRecord stored{};

    friend bool operator==(const StoredSlot&, const StoredSlot&) = default;
};

// What a store file (all five profiles) or a profile file (one profile) holds, field by field.
// Bindings and lighting are kept as the 32-bit values of the file.
struct ConfigurationImage {
    ConfigurationFileKind kind = ConfigurationFileKind::Store;
    std::vector<StoredSlot> slots;       // 70 or 14
    std::vector<std::int32_t> bindings;  // 20 or 4
    std::vector<std::int32_t> lighting;  // 25 or 5

    static ConfigurationImage empty(ConfigurationFileKind kind);

    friend bool operator==(const ConfigurationImage&, const ConfigurationImage&) = default;
};

}  // namespace stormcrest::core
