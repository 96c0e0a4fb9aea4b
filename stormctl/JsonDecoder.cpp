#include "stormctl/JsonDecoder.h"

#include <limits>
#include <span>
#include <string>
#include <utility>

#include "core/HotkeyBindings.h"
#include "core/LightBytes.h"
#include "core/MacroEvent.h"
#include "core/TKeyboardConfig.h"
#include "core/TextCodec.h"
#include "stormctl/InputError.h"
#include "stormctl/JsonField.h"
#include "stormctl/JsonFormat.h"
#include "stormctl/ValueRanges.h"

namespace stormctl {
namespace {

using stormcrest::core::BindingsPerProfile;
using stormcrest::core::LightBytesPerProfile;
using stormcrest::core::MacroEvent;
using stormcrest::core::SlotCount;
using stormcrest::core::TKeyRecord;

constexpr std::int64_t ByteMaximum = 255;

std::uint8_t byteValue(const JsonField& field, std::int64_t maximum = ByteMaximum) {
    return static_cast<std::uint8_t>(field.integer(0, maximum));
}

// An optional member that numbers its place ("profile", "hotkey") must agree with the place.
void checkPosition(const JsonField& object, std::string_view key, std::size_t expected) {
    if (!object.has(key)) return;
    const JsonField position = object.member(key);
    if (position.integer(0, std::numeric_limits<std::int64_t>::max()) !=
        static_cast<std::int64_t>(expected)) {
        position.fail("expected " + std::to_string(expected) + " at this place");
    }
}

template <typename Field>
Field decodeText(const JsonField& field) {
    const std::u16string text = stormcrest::core::TextCodec::toUtf16(field.text());
    if (text.size() > Field::Capacity) {
        field.fail("text of " + std::to_string(text.size()) + " UTF-16 units is longer than " +
                   std::to_string(Field::Capacity));
    }
    if (text.find(u'\0') != std::u16string::npos) field.fail("text holds a zero character");
    return Field(text);
}

std::uint8_t decodeFlags(const JsonField& event) {
    std::uint8_t flags = byteValue(event.member("delay"), MacroEvent::MaxDelayCode);
    if (event.member("release").boolean()) flags |= MacroEvent::ReleaseFlag;
    if (event.member("last").boolean()) flags |= MacroEvent::LastEventFlag;
    return flags;
}

TKeyRecord decodeRecord(const JsonField& field) {
    TKeyRecord record;
    record.setKind(byteValue(field.member("kind")));
    const JsonField events = field.member("events");
    const std::size_t count = events.arraySize(0, TKeyRecord::EventCount);
    for (std::size_t i = 0; i < count; ++i) {
        const JsonField event = events.element(i);
        record.bytes[2 * i] = byteValue(event.member("usage"));
        record.bytes[2 * i + 1] = decodeFlags(event);
    }
    return record;
}

stormcrest::core::StoredSlot decodeKey(const JsonField& key, std::size_t index) {
    checkPosition(key, "hotkey", index + 1);
    stormcrest::core::StoredSlot slot;
    slot.functionCode = static_cast<std::uint16_t>(
        key.member(ValueRanges::Function.name).integer(0, ValueRanges::Function.maximum));
    slot.stored.name = decodeText<stormcrest::core::SlotName>(key.member("name"));
    slot.stored.launchPath = decodeText<stormcrest::core::LaunchPath>(key.member("launchPath"));
    slot.stored.record = decodeRecord(key.member("record"));
    return slot;
}

void decodeLighting(const JsonField& lighting, std::span<std::int32_t> out) {
    for (std::size_t i = 0; i < ValueRanges::Lighting.size(); ++i) {
        const auto& range = ValueRanges::Lighting[i];
        out[i] = static_cast<std::int32_t>(lighting.member(range.name).integer(0, range.maximum));
    }
}

void decodeKeys(const JsonField& keys, std::span<stormcrest::core::StoredSlot> out) {
    keys.arraySize(SlotCount, SlotCount);
    for (std::size_t s = 0; s < SlotCount; ++s) out[s] = decodeKey(keys.element(s), s);
}

void decodeBindings(const JsonField& bindings, std::span<std::int32_t> out) {
    bindings.arraySize(BindingsPerProfile, BindingsPerProfile);
    for (std::size_t k = 0; k < BindingsPerProfile; ++k) {
        const JsonField binding = bindings.element(k);
        checkPosition(binding, "hotkey", stormcrest::core::FirstBoundSlot + k + 1);
        out[k] = static_cast<std::int32_t>(
            binding.member(ValueRanges::BoundKey.name).integer(0, ValueRanges::BoundKey.maximum));
    }
}

void decodeProfile(const JsonField& profile, std::size_t index, Document& document) {
    if (document.kind == DocumentKind::Store) {
        checkPosition(profile, "profile", index + 1);
    } else if (profile.has("profile") && !profile.member("profile").isNull()) {
        profile.member("profile").fail("a profile file holds no profile number");
    }
    auto& image = document.configuration;
    decodeKeys(profile.member("keys"),
               std::span(image.slots).subspan(SlotCount * index, SlotCount));
    decodeBindings(
        profile.member("bindings"),
        std::span(image.bindings).subspan(BindingsPerProfile * index, BindingsPerProfile));
    decodeLighting(
        profile.member("lighting"),
        std::span(image.lighting).subspan(LightBytesPerProfile * index, LightBytesPerProfile));
}

DocumentKind decodeKind(const JsonField& field) {
    const std::string& kind = field.text();
    if (kind == json_format::StoreKind) return DocumentKind::Store;
    if (kind == json_format::ProfileKind) return DocumentKind::Profile;
    if (kind == json_format::MacroKind) return DocumentKind::Macro;
    field.fail("unknown kind \"" + kind + "\"");
}

void decodeHeader(const JsonField& root) {
    const JsonField format = root.member("format");
    if (format.text() != json_format::FormatName) {
        format.fail("expected \"" + std::string(json_format::FormatName) + "\"");
    }
    root.member("version").integer(json_format::Version, json_format::Version);
}

int hexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

std::vector<std::uint8_t> decodeHex(const JsonField& field) {
    const std::string& text = field.text();
    if (text.empty() || text.size() % 2 != 0)
        field.fail("expected a non-empty even number of hex digits");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) field.fail("\"" + text.substr(i, 2) + "\" is not a hex byte");
        bytes.push_back(static_cast<std::uint8_t>(16 * high + low));
    }
    return bytes;
}

Residue decodeResidue(const JsonField& root) {
    if (!root.has("residue")) return {};
    const JsonField field = root.member("residue");
    const std::size_t count = field.arraySize(0, json_format::MaxFileSize);
    std::vector<Residue::Run> runs;
    runs.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const JsonField run = field.element(i);
        constexpr auto Limit = static_cast<std::int64_t>(json_format::MaxFileSize);
        const auto offset = static_cast<std::size_t>(run.member("offset").integer(0, Limit - 1));
        const JsonField hex = run.member("hex");
        auto bytes = decodeHex(hex);
        if (offset + bytes.size() > json_format::MaxFileSize) {
            hex.fail("run ends past the largest file size " +
                     std::to_string(json_format::MaxFileSize));
        }
        runs.push_back({offset, std::move(bytes)});
    }
    return Residue(std::move(runs));
}

// nlohmann's messages start with an exception tag such as "[json.exception.parse_error.101] ".
std::string withoutTag(const std::string& message) {
    const auto end = message.find("] ");
    return end == std::string::npos ? message : message.substr(end + 2);
}

// Told of each value as it begins, with the number of arrays and objects around it; stops the
// parser before the document grows past what a dump holds.
class ParseBounds {
  public:
    bool operator()(int depth, nlohmann::json::parse_event_t event, const nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        const bool opens = event == Event::object_start || event == Event::array_start;
        if (opens && depth >= json_format::MaxDepth) {
            throw InputError("JSON nested deeper than " + std::to_string(json_format::MaxDepth) +
                             " levels");
        }
        if ((opens || event == Event::value) && ++values_ > json_format::MaxValues) {
            throw InputError("JSON of more than " + std::to_string(json_format::MaxValues) +
                             " values");
        }
        return true;
    }

  private:
    std::size_t values_ = 0;
};

}  // namespace

JsonDecoder::Decoded JsonDecoder::fromText(std::string_view text) {
    if (text.size() > json_format::MaxTextSize) throw InputError("input too large for a dump");
    nlohmann::json input;
    try {
        input = nlohmann::json::parse(text, ParseBounds());
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors and numbers out of range alike.
        throw InputError("malformed JSON: " + withoutTag(error.what()));
    }
    return decode(input);
}

JsonDecoder::Decoded JsonDecoder::decode(const nlohmann::json& input) {
    const JsonField root(input, "");
    decodeHeader(root);
    Document document = Document::empty(decodeKind(root.member("kind")));
    if (document.kind == DocumentKind::Macro) {
        const JsonField macro = root.member("macro");
        document.macro.name = decodeText<stormcrest::core::SlotName>(macro.member("name"));
        document.macro.record = decodeRecord(macro.member("record"));
    } else {
        const std::size_t count =
            document.kind == DocumentKind::Store ? stormcrest::core::ProfileCount : 1;
        const JsonField profiles = root.member("profiles");
        profiles.arraySize(count, count);
        for (std::size_t p = 0; p < count; ++p) decodeProfile(profiles.element(p), p, document);
    }
    return {std::move(document), decodeResidue(root)};
}

}  // namespace stormctl
