#include "stormctl/Document.h"

#include "core/ConfigurationFile.h"
#include "core/TextCodec.h"
#include "stormctl/ValueRanges.h"

namespace stormctl {
namespace {

using stormcrest::core::ConfigurationFileKind;
using stormcrest::core::TextCodec;

template <typename Value>
Value inRangeOrZero(Value value, const ValueRanges::Range& range) {
    return range.contains(value) ? value : Value{0};
}

template <typename Field>
Field throughUtf8(const Field& field) {
    return Field(TextCodec::toUtf16(TextCodec::toUtf8(field.view())));
}

void normalizeConfiguration(stormcrest::core::ConfigurationImage& image) {
    for (auto& slot : image.slots) {
        slot.functionCode = inRangeOrZero(slot.functionCode, ValueRanges::Function);
        slot.stored.name = throughUtf8(slot.stored.name);
        slot.stored.launchPath = throughUtf8(slot.stored.launchPath);
    }
    for (auto& binding : image.bindings) {
        binding = inRangeOrZero(binding, ValueRanges::BoundKey);
    }
    for (std::size_t i = 0; i < image.lighting.size(); ++i) {
        const auto& range = ValueRanges::Lighting[i % ValueRanges::Lighting.size()];
        image.lighting[i] = inRangeOrZero(image.lighting[i], range);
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

std::size_t Document::formatSize() const {
    if (kind == DocumentKind::Macro) return stormcrest::core::MacroFile::Size;
    return stormcrest::core::ConfigurationFile::layout(configuration.kind).size;
}

}  // namespace stormctl
