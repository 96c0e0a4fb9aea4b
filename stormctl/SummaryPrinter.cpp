#include "stormctl/SummaryPrinter.h"

#include <cstdio>
#include <string>

#include "core/FunctionCode.h"
#include "core/HotkeyBindings.h"
#include "core/KeyCodeTable.h"
#include "core/LightBytes.h"
#include "core/MacroEvent.h"
#include "core/RecordWords.h"
#include "core/TProfile.h"
#include "core/TextCodec.h"
#include "stormctl/PrintableText.h"
#include "stormctl/RecordEvents.h"
#include "stormctl/ValueRanges.h"

namespace stormctl {
namespace {

using stormcrest::core::RecordWords;
using stormcrest::core::TextCodec;
using stormcrest::core::TKeyRecord;

std::string invalid(std::int64_t value) {
    return "invalid (" + std::to_string(value) + ")";
}

std::string seconds(std::uint8_t delayCode) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f s", delayCode / 10.0);
    return text;
}

std::string printable(std::u16string_view text) {
    return PrintableText::escaped(TextCodec::toUtf8(text));
}

std::string bindingLabel(std::int32_t key) {
    if (key == 0) return "unbound";
    if (!ValueRanges::BoundKey.contains(key)) return invalid(key);
    return TextCodec::toUtf8(stormcrest::core::KeyCodeTable::label(key));
}

std::string colour(std::span<const std::int32_t> rgb) {
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        if (!ValueRanges::Lighting[i].contains(rgb[i])) {
            return "colour invalid (" + std::to_string(rgb[0]) + ", " + std::to_string(rgb[1]) +
                   ", " + std::to_string(rgb[2]) + ")";
        }
    }
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(rgb[0]),
                  static_cast<unsigned>(rgb[1]), static_cast<unsigned>(rgb[2]));
    return text;
}

constexpr std::size_t LogoField = 3;
constexpr std::size_t LevelField = 4;

std::string logo(std::int32_t value) {
    if (!ValueRanges::Lighting[LogoField].contains(value)) return "logo " + invalid(value);
    return value == 0 ? "logo off" : "logo on";
}

std::string level(std::int32_t value) {
    if (!ValueRanges::Lighting[LevelField].contains(value)) return "level " + invalid(value);
    return "level " + std::to_string(value);
}

}  // namespace

void SummaryPrinter::print(const Document& document, std::size_t bytesPastFormat) {
    const bool store = document.kind == DocumentKind::Store;
    const bool macro = document.kind == DocumentKind::Macro;
    out_ << (macro ? "Macro file" : store ? "Store file" : "Profile file");
    if (bytesPastFormat > 0) {
        out_ << " (" << bytesPastFormat << " bytes after the format's " << document.formatSize()
             << " not shown)";
    }
    out_ << '\n';
    if (macro) {
        printMacro(document.macro);
        return;
    }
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
    const std::string function = RecordWords::function(slot.functionCode);
    const std::string name = printable(slot.stored.name.view());
    out_ << "  Hotkey " << index + 1 << ": " << function;
    if (!name.empty() && name != function) out_ << " \"" << name << '"';
    const bool macro = slot.functionCode == static_cast<std::uint16_t>(FunctionCode::Macro);
    if (macro) out_ << " (" << RecordWords::repeatMode(slot.stored.record.kind()) << ')';
    out_ << '\n';
    if (macro) printRecordEvents(slot.stored.record);
    const bool launch = slot.functionCode == static_cast<std::uint16_t>(FunctionCode::Launch);
    if (launch || !slot.stored.launchPath.empty()) {
        out_ << "      launch path: " << printable(slot.stored.launchPath.view()) << '\n';
    }
}

void SummaryPrinter::printRecordEvents(const TKeyRecord& record) {
    for (std::size_t i = 0; i < RecordEvents::usedCount(record); ++i) {
        const stormcrest::core::MacroEvent event{record.eventCode(i), record.eventFlags(i)};
        out_ << "      " << RecordWords::usage(event.code)
             << (event.released() ? " release, " : " press, ") << seconds(event.delayCode())
             << (event.last() ? ", last" : "") << '\n';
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
    out_ << "  Lighting: " << colour(lighting.first(LogoField)) << ", " << logo(lighting[LogoField])
         << ", " << level(lighting[LevelField]) << '\n';
}

void SummaryPrinter::printMacro(const stormcrest::core::MacroFile::Image& macro) {
    out_ << "  Name: \"" << printable(macro.name.view()) << "\"\n"
         << "  Mode: " << RecordWords::repeatMode(macro.record.kind()) << '\n';
    printRecordEvents(macro.record);
}

}  // namespace stormctl
