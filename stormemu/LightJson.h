#pragma once

#include <cstdint>
#include <span>

#include <nlohmann/json.hpp>

#include "stormemu/LightState.h"

namespace stormemu {

// The backlight as JSON: stored lighting as red, green, blue, logo and level; the live light
// with the profile it previews (null while none).
class LightJson {
  public:
    static nlohmann::ordered_json stored(std::span<const std::uint8_t> bytes);
    static nlohmann::ordered_json live(const LightState& light);
};

}  // namespace stormemu
