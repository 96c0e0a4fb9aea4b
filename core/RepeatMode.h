#pragma once

#include <cstdint>
#include <optional>

namespace stormcrest::core {

// The three ways a macro repeats, as the kind byte of its record holds them and as the choices
// 0 to 2 offer them: once, while the key is held, until the next key is pressed.
class RepeatMode {
  public:
    static constexpr int Choices = 3;
    static constexpr int OneTime = 0;

    // nullopt for a kind byte that is none of the three.
    static std::optional<int> choiceNamedBy(std::uint8_t kind);
    // The kind byte of choice 0..2; one-time for any other choice.
    static std::uint8_t kindOf(int choice);
    static bool repeats(int choice) { return choice != OneTime; }
};

}  // namespace stormcrest::core
