#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stormcrest::core {

// The texts a window keeps when the language file lacks a string, by string identifier.
class LanguageStrings {
  public:
    // Key 0 names the language; the texts use 1 to 56.
    static constexpr std::int32_t LanguageKey = 0;
    static constexpr std::int32_t FirstText = 1;
    static constexpr std::int32_t LastText = 56;

    // nullopt for identifiers without a built-in text (29, 30, 37, 47 and those outside 1-56).
    static std::optional<std::u16string_view> builtIn(std::int32_t identifier);
};

}  // namespace stormcrest::core
