#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace stormctl {

// The profiles a command works on: one (1..5) or, for 0, all five; as indices 0..4.
class ProfileSelection {
  public:
    // Throws InputError for a number out of 0..5.
    static std::vector<std::size_t> of(int profile);
    // "profile 3" or "all profiles".
    static std::string words(int profile);
};

}  // namespace stormctl
