/*
 * Decodes one profile's five stored lighting bytes into the settings the user sees. Erased memory
 * is recognised by its white colour and its 0xFE or 0xFF logo byte.
 */
#include "core/LightReading.h"

#include <algorithm>

namespace stormcrest::core {
namespace {

constexpr std::uint8_t ErasedLogoOff = 0xFE;
constexpr std::uint8_t ErasedLogoOn = 0xFF;
constexpr std::int32_t Full = 0xFF;

}  // namespace

TLightSettings LightReading::settingsOf(std::span<const std::uint8_t, LightBytesPerProfile> bytes) {
    TLightSettings light;
    light.red = bytes[0];
    light.green = bytes[1];
    light.blue = bytes[2];
    light.logo = bytes[3];
    // Any level byte above MaxLevel reads as MaxLevel.
    light.level = std::min(bytes[4], TLightSettings::MaxLevel);
    // This check runs before the logo is cut down to 0 or 1, because erased() needs the raw 0xFE
    // or 0xFF byte.
    if (erased(light)) {
        light.green = 0;
        light.blue = 0;
        light.logo &= 1;
    }
    // Any other byte but 0 lights the logo.
    light.logo = light.logo != 0 ? 1 : 0;
    return light;
}

bool LightReading::erased(const TLightSettings& light) {
    const bool erasedLogo = light.logo == ErasedLogoOff || light.logo == ErasedLogoOn;
    return erasedLogo && light.red == Full && light.green == Full && light.blue == Full;
}

}  // namespace stormcrest::core
