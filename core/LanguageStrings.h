#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stormcrest::core {

// The texts a window keeps when the language file lacks a string, by string identifier.
class LanguageStrings {
  public:
    // Key 0 names the language; the texts use 1 to 57, the messages about the program's files
    // 201 to 206.
    static constexpr std::int32_t LanguageKey = 0;
    static constexpr std::int32_t FirstText = 1;
    static constexpr std::int32_t LastText = 57;
    static constexpr std::int32_t FirstFileMessage = 201;
    static constexpr std::int32_t LastFileMessage = 206;

    // nullopt for identifiers without a built-in text (29, 30, 37, 47 and those outside 1-57
    // and 201-206).
    static std::optional<std::u16string_view> builtIn(std::int32_t identifier);
};

}  // namespace stormcrest::core
