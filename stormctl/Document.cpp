#include "stormctl/Document.h"

#include <array>

#include "core/ConfigurationFile.h"
#include "core/FunctionCode.h"
#include "core/KeyCodeTable.h"
#include "core/LightBytes.h"
#include "core/TLightSettings.h"
#include "core/TextCodec.h"

namespace stormctl {
namespace {

using stormcrest::core::ConfigurationFileKind;
using stormcrest::core::TextCodec;

// Red, green, blue, logo and level of one profile.
constexpr std::array<std::int32_t, stormcrest::core::LightBytesPerProfile> LightingMaximum = {
    255, 255, 255, 1, stormcrest::core::TLightSettings::MaxLevel};

template <typename Value>
Value inRangeOrZero(Value value, Value maximum) {
    return value >= 0 && value <= maximum ? value : Value{0};
}

template <typename Field>
Field throughUtf8(const Field& field) {
    return Field(TextCodec::toUtf16(TextCodec::toUtf8(field.view())));
}

void normalizeConfiguration(stormcrest::core::ConfigurationImage& image) {
    constexpr auto LastFunction = static_cast<std::uint16_t>(stormcrest::core::LastFunctionCode);
    for (auto& slot : image.slots) {
        slot.functionCode = inRangeOrZero(slot.functionCode, LastFunction);
        slot.stored.name = throughUtf8(slot.stored.name);
        slot.stored.launchPath = throughUtf8(slot.stored.launchPath);
    }
    for (auto& binding : image.bindings) {
        binding = inRangeOrZero(binding, stormcrest::core::KeyCodeTable::KeyCount);
    }
    for (std::size_t i = 0; i < image.lighting.size(); ++i) {
        image.lighting[i] =
            inRangeOrZero(image.lighting[i], LightingMaximum[i % LightingMaximum.size()]);
    }
}

}  // namespace

Document Document::empty(DocumentKind kind) {
    Document document;
    document.kind = kind;
    if (kind != DocumentKind::Macro) {
        document.configuration = stormcrest::core::ConfigurationImage::empty(
            kind == DocumentKind::Store ? ConfigurationFileKind::Store
                                        : ConfigurationFileKind::Profile);
    }
    return document;
}

Document Document::normalized() const {
    Document result = *this;
    if (kind == DocumentKind::Macro) {
        result.macro.name = throughUtf8(macro.name);
    } else {
        normalizeConfiguration(result.configuration);
    }
    return result;
}

std::vector<std::uint8_t> Document::serialize() const {
    if (kind == DocumentKind::Macro) return stormcrest::core::MacroFile::serialize(macro);
    return stormcrest::core::ConfigurationFile::serialize(configuration);
}

}  // namespace stormctl
