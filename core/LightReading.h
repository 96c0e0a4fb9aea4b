#pragma once

#include <cstdint>
#include <span>

#include "core/LightBytes.h"
#include "core/TLightSettings.h"

namespace stormcrest::core {

// A profile's five lighting bytes as the keyboard stores them (red, green, blue, logo, level),
// turned into the settings the user sees and the upload sends back: erased memory (white with a
// logo byte of 0xFE or 0xFF) is pure red with the logo as that byte's lowest bit, any other logo
// byte but 0 is on (1), and a level above high is high.
class LightReading {
  public:
    static TLightSettings settingsOf(std::span<const std::uint8_t, LightBytesPerProfile> bytes);

  private:
    static bool erased(const TLightSettings& light);
};

}  // namespace stormcrest::core
