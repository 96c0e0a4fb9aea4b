#include "stormemu/LightJson.h"

namespace stormemu {

nlohmann::ordered_json LightJson::stored(std::span<const std::uint8_t> bytes) {
    return {{"red", bytes[0]},
            {"green", bytes[1]},
            {"blue", bytes[2]},
            {"logo", bytes[3]},
            {"level", bytes[4]}};
}

nlohmann::ordered_json LightJson::live(const LightState& light) {
    const std::uint8_t bytes[] = {light.red, light.green, light.blue, light.logo, light.level};
    nlohmann::ordered_json shown = stored(bytes);
    shown["preview"] = light.previewProfile == 0 ? nlohmann::ordered_json(nullptr)
                                                 : nlohmann::ordered_json(light.previewProfile);
    return shown;
}

}  // namespace stormemu
