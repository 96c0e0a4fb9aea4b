#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/TProfile.h"

namespace stormcrest::core {

// Where the launch paths live for the programs that start them: section "Profile<p>",
// key "<s>" of the launch-path file. Implemented over the file outside the core.
class LaunchPathStore {
  public:
    virtual ~LaunchPathStore() = default;

    using ProfilePaths = std::array<std::u16string_view, SlotCount>;

    // Returns false when the path could not be stored; callers stay silent about it.
    virtual bool write(std::size_t profile, std::size_t slot, std::u16string_view path) = 0;
    // Every slot's path of a profile at once: all of them stored, or none (false).
    virtual bool writeProfile(std::size_t profile, const ProfilePaths& paths) = 0;
    // The stored path, or a single space when there is none.
    virtual std::u16string read(std::size_t profile, std::size_t slot) const = 0;
};

}  // namespace stormcrest::core
