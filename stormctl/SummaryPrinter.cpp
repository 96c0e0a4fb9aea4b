#include "stormctl/SummaryPrinter.h"

#include <cstdio>
#include <string>

#include "core/FunctionCode.h"
#include "core/HidUsageNames.h"
#include "core/HotkeyBindings.h"
#include "core/KeyCodeTable.h"
#include "core/LightBytes.h"
#include "core/MacroEvent.h"
#include "core/TLightSettings.h"
#include "core/TProfile.h"
#include "core/TextCodec.h"
#include "stormctl/FunctionNames.h"
#include "stormctl/RecordEvents.h"

namespace stormctl {
namespace {

using stormcrest::core::TextCodec;
using stormcrest::core::TKeyRecord;

std::string invalid(std::int64_t value) {
    return "invalid (" + std::to_string(value) + ")";
}

std::string hexByte(std::uint8_t value) {
    char text[5];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

std::string repeatMode(std::uint8_t kind) {
    switch (kind) {
        case TKeyRecord::KindOneTime:
            return "one-time";
        case TKeyRecord::KindRepeatWhileHeld:
            return "repeat while held";
        case TKeyRecord::KindRepeatUntilNextKey:
            return "repeat until next key";
        default:
            return "kind " + hexByte(kind);
    }
}

std::string usageName(std::uint8_t usage) {
    const auto name = stormcrest::core::HidUsageNames::name(usage);
    return name.empty() ? "usage " + hexByte(usage) : TextCodec::toUtf8(name);
}

std::string seconds(std::uint8_t delayCode) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f s", delayCode / 10.0);
    return text;
}

std::string bindingLabel(std::int32_t key) {
    if (key == 0) return "unbound";
    const auto label = stormcrest::core::KeyCodeTable::label(key);
    return label.empty() ? invalid(key) : TextCodec::toUtf8(label);
}

std::string colour(std::span<const std::int32_t> rgb) {
    for (std::int32_t value : rgb) {
        if (value < 0 || value > 255) {
            return "colour invalid (" + std::to_string(rgb[0]) + ", " + std::to_string(rgb[1]) +
                   ", " + std::to_string(rgb[2]) + ")";
        }
    }
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(rgb[0]),
                  static_cast<unsigned>(rgb[1]), static_cast<unsigned>(rgb[2]));
    return text;
}

std::string logo(std::int32_t value) {
    if (value == 0) return "logo off";
    if (value == 1) return "logo on";
    return "logo " + invalid(value);
}

std::string level(std::int32_t value) {
    if (value >= 0 && value <= stormcrest::core::TLightSettings::MaxLevel)
        return "level " + std::to_string(value);
    return "level " + invalid(value);
}

}  // namespace

void SummaryPrinter::print(const Document& document) {
    if (document.kind == DocumentKind::Macro) {
        printMacro(document.macro);
        return;
    }
    const bool store = document.kind == DocumentKind::Store;
    out_ << (store ? "Store file" : "Profile file") << '\n';
    const std::size_t profiles = document.configuration.slots.size() / stormcrest::core::SlotCount;
    for (std::size_t p = 0; p < profiles; ++p) {
        out_ << '\n' << "Profile";
        if (store) out_ << ' ' << p + 1;
        out_ << '\n';
        printProfile(document, p);
    }
}

void SummaryPrinter::printProfile(const Document& document, std::size_t profile) {
    using stormcrest::core::BindingsPerProfile;
    using stormcrest::core::LightBytesPerProfile;
    using stormcrest::core::SlotCount;
    const auto& image = document.configuration;
    for (std::size_t s = 0; s < SlotCount; ++s) printKey(image.slots[SlotCount * profile + s], s);
    printBindings(
        std::span(image.bindings).subspan(BindingsPerProfile * profile, BindingsPerProfile));
    printLighting(
        std::span(image.lighting).subspan(LightBytesPerProfile * profile, LightBytesPerProfile));
}

void SummaryPrinter::printKey(const stormcrest::core::StoredSlot& slot, std::size_t index) {
    using stormcrest::core::FunctionCode;
    const std::string function = FunctionNames::of(slot.functionCode);
    const std::string name = TextCodec::toUtf8(slot.stored.name.view());
    out_ << "  Hotkey " << index + 1 << ": " << function;
    if (!name.empty() && name != function) out_ << " \"" << name << '"';
    const bool macro = slot.functionCode == static_cast<std::uint16_t>(FunctionCode::Macro);
    if (macro) out_ << " (" << repeatMode(slot.stored.record.kind()) << ')';
    out_ << '\n';
    if (macro) printRecordEvents(slot.stored.record);
    const bool launch = slot.functionCode == static_cast<std::uint16_t>(FunctionCode::Launch);
    if (launch || !slot.stored.launchPath.empty()) {
        out_ << "      launch path: " << TextCodec::toUtf8(slot.stored.launchPath.view()) << '\n';
    }
}

void SummaryPrinter::printRecordEvents(const TKeyRecord& record) {
    for (std::size_t i = 0; i < RecordEvents::usedCount(record); ++i) {
        const stormcrest::core::MacroEvent event{record.eventCode(i), record.eventFlags(i)};
        out_ << "      " << usageName(event.code) << (event.released() ? " release, " : " press, ")
             << seconds(event.delayCode()) << (event.last() ? ", last" : "") << '\n';
    }
}

void SummaryPrinter::printBindings(std::span<const std::int32_t> bindings) {
    out_ << "  Bound keys:";
    for (std::size_t k = 0; k < bindings.size(); ++k) {
        out_ << (k == 0 ? " " : ", ") << "Hotkey " << stormcrest::core::FirstBoundSlot + k + 1
             << ' ' << bindingLabel(bindings[k]);
    }
    out_ << '\n';
}

void SummaryPrinter::printLighting(std::span<const std::int32_t> lighting) {
    out_ << "  Lighting: " << colour(lighting.first(3)) << ", " << logo(lighting[3]) << ", "
         << level(lighting[4]) << '\n';
}

void SummaryPrinter::printMacro(const stormcrest::core::MacroFile::Image& macro) {
    out_ << "Macro file\n"
         << "  Name: \"" << TextCodec::toUtf8(macro.name.view()) << "\"\n"
         << "  Mode: " << repeatMode(macro.record.kind()) << '\n';
    printRecordEvents(macro.record);
}

}  // namespace stormctl
