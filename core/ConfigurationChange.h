#pragma once

#include <cstddef>
#include <string>

namespace stormcrest::core {

// One thing two configurations hold differently, each side in words.
struct ConfigurationChange {
    enum class Field {
        Function,
        Keys,
        RepeatMode,
        Kind,  // of records that are not both macros
        LaunchCode,
        LaunchProgram,
        Binding,
        Lighting,
    };

    std::size_t profile = 0;  // 0..4
    std::size_t slot = 0;     // 0..13: the key of a key's field or binding; none for lighting
    Field field = Field::Function;
    std::string before;
    std::string after;

    friend bool operator==(const ConfigurationChange&, const ConfigurationChange&) = default;
};

}  // namespace stormcrest::core
