#include "stormctl/JsonEncoder.h"

#include <span>
#include <string>

#include "core/HotkeyBindings.h"
#include "core/KeyCodeTable.h"
#include "core/LightBytes.h"
#include "core/MacroEvent.h"
#include "core/RecordWords.h"
#include "core/TProfile.h"
#include "core/TextCodec.h"
#include "stormctl/JsonFormat.h"
#include "stormctl/RecordEvents.h"
#include "stormctl/ValueRanges.h"

namespace stormctl {
namespace {

using nlohmann::ordered_json;
using stormcrest::core::BindingsPerProfile;
using stormcrest::core::LightBytesPerProfile;
using stormcrest::core::MacroEvent;
using stormcrest::core::SlotCount;
using stormcrest::core::TextCodec;
using stormcrest::core::TKeyRecord;

std::string utf8(std::u16string_view text) {
    return TextCodec::toUtf8(text);
}

ordered_json encodeRecord(const TKeyRecord& record) {
    ordered_json events = ordered_json::array();
    for (std::size_t i = 0; i < RecordEvents::usedCount(record); ++i) {
        const MacroEvent event{record.eventCode(i), record.eventFlags(i)};
        events.push_back({{"usage", event.code},
                          {"release", event.released()},
                          {"last", event.last()},
                          {"delay", event.delayCode()}});
    }
    return {{"kind", record.kind()}, {"events", std::move(events)}};
}

ordered_json encodeKey(const stormcrest::core::StoredSlot& slot, std::size_t index) {
    return {{"hotkey", index + 1},
            {"function", slot.functionCode},
            {"functionName", stormcrest::core::RecordWords::function(slot.functionCode)},
            {"name", utf8(slot.stored.name.view())},
            {"launchPath", utf8(slot.stored.launchPath.view())},
            {"record", encodeRecord(slot.stored.record)}};
}

ordered_json encodeBinding(std::int32_t key, std::size_t k) {
    return {{"hotkey", stormcrest::core::FirstBoundSlot + k + 1},
            {"key", key},
            {"label", utf8(stormcrest::core::KeyCodeTable::label(key))}};
}

ordered_json encodeLighting(std::span<const std::int32_t> values) {
    ordered_json lighting = ordered_json::object();
    for (std::size_t i = 0; i < ValueRanges::Lighting.size(); ++i)
        lighting[std::string(ValueRanges::Lighting[i].name)] = values[i];
    return lighting;
}

ordered_json encodeProfile(const Document& document, std::size_t profile) {
    const auto& image = document.configuration;
    ordered_json result = ordered_json::object();
    if (document.kind == DocumentKind::Store) result["profile"] = profile + 1;
    ordered_json keys = ordered_json::array();
    for (std::size_t s = 0; s < SlotCount; ++s)
        keys.push_back(encodeKey(image.slots[SlotCount * profile + s], s));
    result["keys"] = std::move(keys);
    ordered_json bindings = ordered_json::array();
    for (std::size_t k = 0; k < BindingsPerProfile; ++k) {
        bindings.push_back(encodeBinding(image.bindings[BindingsPerProfile * profile + k], k));
    }
    result["bindings"] = std::move(bindings);
    result["lighting"] = encodeLighting(
        std::span(image.lighting).subspan(LightBytesPerProfile * profile, LightBytesPerProfile));
    return result;
}

std::string_view kindName(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Store:
            return json_format::StoreKind;
        case DocumentKind::Profile:
            return json_format::ProfileKind;
        case DocumentKind::Macro:
            return json_format::MacroKind;
    }
    return {};
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string result;
    result.reserve(2 * bytes.size());
    for (std::uint8_t byte : bytes) {
        result.push_back(Digits[byte >> 4]);
        result.push_back(Digits[byte & 0x0F]);
    }
    return result;
}

ordered_json encodeResidue(const Residue& residue) {
    ordered_json runs = ordered_json::array();
    for (const Residue::Run& run : residue.runs())
        runs.push_back({{"offset", run.offset}, {"hex", hex(run.bytes)}});
    return runs;
}

}  // namespace

ordered_json JsonEncoder::encode(const Document& document, const Residue& residue) {
    ordered_json result = {{"format", json_format::FormatName},
                           {"version", json_format::Version},
                           {"kind", kindName(document.kind)}};
    if (document.kind == DocumentKind::Macro) {
        result["macro"] = {{"name", utf8(document.macro.name.view())},
                           {"record", encodeRecord(document.macro.record)}};
    } else {
        ordered_json profiles = ordered_json::array();
        const std::size_t count = document.configuration.slots.size() / SlotCount;
        for (std::size_t p = 0; p < count; ++p) profiles.push_back(encodeProfile(document, p));
        result["profiles"] = std::move(profiles);
    }
    if (!residue.empty()) result["residue"] = encodeResidue(residue);
    return result;
}

}  // namespace stormctl
