#pragma once

#include <cstdint>
#include <string>

namespace stormcrest::core {

// The one font the program's own texts use; windows copy its settings when they take it.
struct InterfaceFont {
    std::u16string familyName;
    std::int32_t characterSet = 1;
    std::int32_t pointSize = 8;

    bool operator==(const InterfaceFont&) const = default;
};

}  // namespace stormcrest::core
