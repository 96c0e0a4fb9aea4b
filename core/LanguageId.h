#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stormcrest::core {

// Reads key "0" of the language file the way the integer profile read did.
class LanguageId {
  public:
    static constexpr std::int32_t Default = 1033;

    // Missing or empty: 1033. Otherwise the leading decimal digits after any blanks; no digits
    // (including a sign) give 0; values past the 32-bit range stop at its maximum.
    static std::int32_t parse(std::optional<std::u16string_view> value);
};

}  // namespace stormcrest::core
