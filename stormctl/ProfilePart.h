#pragma once

#include <cstddef>

#include "core/ConfigurationImage.h"

namespace stormctl {

// The part of a configuration that one profile file would hold.
class ProfilePart {
  public:
    // A profile file's image is its own part; of a store image, profile 0..4.
    static stormcrest::core::ConfigurationImage of(
        const stormcrest::core::ConfigurationImage& image, std::size_t profile);
};

}  // namespace stormctl
