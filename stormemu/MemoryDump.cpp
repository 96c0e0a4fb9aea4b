#include "stormemu/MemoryDump.h"

#include <cstdio>
#include <span>

#include <nlohmann/json.hpp>

#include "core/HotkeyBindings.h"
#include "core/LightBytes.h"
#include "core/MemoryMap.h"
#include "core/TKeyRecord.h"
#include "core/TKeyboardConfig.h"
#include "stormemu/HexText.h"
#include "stormemu/LightJson.h"

namespace stormemu {
namespace {

namespace core = stormcrest::core;
namespace map = stormcrest::core::MemoryMap;
using json = nlohmann::ordered_json;

std::string addressText(std::uint16_t address) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", address);
    return text;
}

std::span<const std::uint8_t> at(const DeviceModel& model, std::uint16_t address,
                                 std::size_t size) {
    return std::span(model.memory()).subspan(address, size);
}

json keys(const DeviceModel& model, std::size_t profile) {
    json slots = json::array();
    for (std::size_t slot = 0; slot < core::SlotCount; ++slot) {
        const std::uint16_t address = map::keyRecordAddress(profile, slot);
        slots.push_back({{"slot", slot + 1},
                         {"address", addressText(address)},
                         {"bytes", HexText::encode(at(model, address, core::TKeyRecord::Size))}});
    }
    return slots;
}

json bindings(const DeviceModel& model, std::size_t profile) {
    json hotkeys = json::object();
    for (std::size_t k = 0; k < core::BindingsPerProfile; ++k) {
        hotkeys[std::to_string(core::FirstBoundSlot + 1 + k)] =
            HexText::encode(at(model, map::bindingAddress(profile, k), 1));
    }
    return hotkeys;
}

}  // namespace

std::string MemoryDump::json(const DeviceModel& model) {
    nlohmann::ordered_json profiles = nlohmann::ordered_json::array();
    for (std::size_t profile = 0; profile < core::ProfileCount; ++profile) {
        profiles.push_back({{"profile", profile + 1},
                            {"keys", keys(model, profile)},
                            {"bindings", bindings(model, profile)},
                            {"lighting", LightJson::stored(at(model, map::lightingAddress(profile),
                                                              core::LightBytesPerProfile))}});
    }
    const nlohmann::ordered_json dump = {{"plugged", model.plugged()},
                                         {"activeProfile", model.activeProfile()},
                                         {"fan", model.fanRunning()},
                                         {"light", LightJson::live(model.light())},
                                         {"profiles", profiles}};
    return dump.dump(2);
}

}  // namespace stormemu
