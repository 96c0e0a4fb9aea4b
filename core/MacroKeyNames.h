#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace stormcrest::core {

// The names macro rows give keys, as the desktop names them: "A", "Ctrl", "Right Ctrl",
// "Num Lock". The characters keys type depend on the layout; a name seen on a key while
// recording is kept and replaces the built-in one for that key from then on.
class MacroKeyNames {
  public:
    // The built-in name of a keyboard usage; empty for usages without one.
    static std::u16string_view builtIn(std::uint8_t usage);
    // Whether the key's name is the character it types, which the layout decides.
    static bool namedByLayout(std::uint8_t usage);

    void learn(std::uint8_t usage, std::u16string name);
    std::u16string name(std::uint8_t usage) const;

  private:
    std::array<std::u16string, 256> learned_;
};

}  // namespace stormcrest::core
