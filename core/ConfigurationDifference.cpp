/*
 * Compares two configuration images profile by profile, describes each difference in words, and
 * formats the changes as lines or a summary. compare walks the given profiles and feeds each slot,
 * binding and lighting block to a Collector. The Collector records the current place and adds one
 * ConfigurationChange per differing field. The Source decides what counts: against the keyboard,
 * functions are derived from its records and lighting is cut to bytes; between files, function
 * codes and launch paths are compared as stored. Record comparison ignores events after the one
 * marked last.
 */
#include "core/ConfigurationDifference.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/FunctionCode.h"
#include "core/HotkeyBindings.h"
#include "core/KeyCodeTable.h"
#include "core/KeyboardModel.h"
#include "core/LightBytes.h"
#include "core/MacroEvent.h"
#include "core/RecordWords.h"
#include "core/RepeatMode.h"
#include "core/SlotAddress.h"
#include "core/TextCodec.h"

namespace stormcrest::core {
namespace {

using Field = ConfigurationChange::Field;

// Keyboard: the after image was read back from the keyboard; Files: both images come from files.
enum class Source { Keyboard, Files };

// The events up to the one marked last; all that are not blank when none is marked.
std::vector<MacroEvent> meaningfulEvents(const TKeyRecord& record) {
    std::vector<MacroEvent> events;
    for (std::size_t i = 0; i < TKeyRecord::EventCount; ++i) {
        events.push_back({record.eventCode(i), record.eventFlags(i)});
        // Stops at the first event flagged last and keeps it; the events after it never count.
        if (events.back().last()) return events;
    }
    // Without a last marker, trailing all-zero events are dropped, so records padded with
    // different numbers of blanks still match.
    while (!events.empty() && events.back().code == 0 && events.back().flags == 0)
        events.pop_back();
    return events;
}

// Equal kind and equal meaningful events make two records the same even when their raw bytes after
// the last event differ.
bool sameMeaning(const TKeyRecord& a, const TKeyRecord& b) {
    return a.kind() == b.kind() && meaningfulEvents(a) == meaningfulEvents(b);
}

// A kind is a macro kind when it names a repeat-mode choice.
bool isMacroKind(std::uint8_t kind) {
    return RepeatMode::choiceNamedBy(kind).has_value();
}

std::string kindWords(std::uint8_t kind) {
    // Every kind other than fixed sequence and cleared is described as a repeat mode.
    if (kind == TKeyRecord::KindFixedSequence) return "fixed sequence";
    if (kind == TKeyRecord::KindCleared) return "cleared";
    return RecordWords::repeatMode(kind);
}

std::string eventWords(const MacroEvent& event) {
    std::string text = RecordWords::usage(event.code);
    text += event.released() ? " release" : " press";
    // A delay code counts tenths of a second: 15 prints as " 1.5 s", and 0 adds nothing.
    if (event.delayCode() != 0) {
        char pause[16];
        std::snprintf(pause, sizeof pause, " %.1f s", event.delayCode() / 10.0);
        text += pause;
    }
    return text;
}

std::string keysWords(const TKeyRecord& record) {
    const auto events = meaningfulEvents(record);
    if (events.empty()) return "no keys";
    std::string text;
    for (const MacroEvent& event : events) {
        if (!text.empty()) text += ", ";
        text += eventWords(event);
    }
    return text;
}

std::string bindingWords(std::int32_t key) {
    // Zero means no key; a nonzero code with no label is shown as invalid with its number.
    if (key == 0) return "unbound";
    const auto label = KeyCodeTable::label(key);
    if (label.empty()) return "invalid (" + std::to_string(key) + ")";
    return "key " + std::to_string(key) + " (" + TextCodec::toUtf8(label) + ")";
}

std::string lightingWords(std::span<const std::int32_t> light) {
    // The hex form is used only when red, green and blue all fit 0..255; otherwise the raw numbers
    // are shown.
    const bool bytes = std::all_of(light.begin(), light.begin() + 3,
                                   [](std::int32_t value) { return value >= 0 && value <= 255; });
    std::string text;
    if (bytes) {
        // "#RRGGBB" takes seven characters, and the terminator fills the buffer exactly.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02X%02X%02X", static_cast<unsigned>(light[0]),
                      static_cast<unsigned>(light[1]), static_cast<unsigned>(light[2]));
        text = colour;
    } else {
        text = "colour (" + std::to_string(light[0]) + ", " + std::to_string(light[1]) + ", " +
               std::to_string(light[2]) + ")";
    }
    // Logo values 0 and 1 read as off and on; any other number is shown as it is.
    text += light[3] == 0   ? ", logo off"
            : light[3] == 1 ? ", logo on"
                            : ", logo " + std::to_string(light[3]);
    return text + ", level " + std::to_string(light[4]);
}

// Accumulates the changes of one comparison; place_ holds the profile and slot that add stamps on
// each change, so each entry point sets it first.
class Collector {
  public:
    explicit Collector(Source source) : source_(source) {}

    void key(std::size_t profile, std::size_t slot, const StoredSlot& before,
             const StoredSlot& after) {
        place_ = {profile, slot};
        const TKeyRecord& a = before.stored.record;
        const TKeyRecord& b = after.stored.record;
        const std::int32_t functionA = before.functionCode;
        // The keyboard keeps no function: its record names one, or leaves the file's.
        const std::int32_t functionB = source_ == Source::Keyboard
                                           ? KeyboardModel::derivedFunctionCode(b, functionA)
                                           : after.functionCode;
        // Only records that differ in meaning get the full breakdown; identical records can still
        // differ in function between files.
        if (!sameMeaning(a, b)) {
            records(a, b, functionA, functionB);
        } else if (source_ == Source::Files && functionA != functionB) {
            // The keyboard holding the file's record holds what the file says, whatever its code.
            add(Field::Function, RecordWords::function(functionA),
                RecordWords::function(functionB));
        }
        // Launch paths are compared only between files, so a comparison against the keyboard never
        // reports them.
        if (source_ == Source::Files && before.stored.launchPath != after.stored.launchPath) {
            add(Field::LaunchProgram,
                '"' + TextCodec::toUtf8(before.stored.launchPath.view()) + '"',
                '"' + TextCodec::toUtf8(after.stored.launchPath.view()) + '"');
        }
    }

    void binding(std::size_t profile, std::size_t k, std::int32_t before, std::int32_t after) {
        // Binding k of a profile is reported at slot FirstBoundSlot + k, the key it belongs to.
        place_ = {profile, FirstBoundSlot + k};
        if (before != after) add(Field::Binding, bindingWords(before), bindingWords(after));
    }

    void lighting(std::size_t profile, std::span<const std::int32_t> before,
                  std::span<const std::int32_t> after) {
        // Lighting has no slot; the 0 stored here is never shown, because placeWords omits the
        // hotkey for lighting.
        place_ = {profile, 0};
        // Copies into fixed arrays so the values can be masked and compared with ==.
        std::array<std::int32_t, LightBytesPerProfile> a{};
        std::array<std::int32_t, LightBytesPerProfile> b{};
        std::copy(before.begin(), before.end(), a.begin());
        std::copy(after.begin(), after.end(), b.begin());
        // The keyboard keeps a byte of each; the upload sends the file's low bytes.
        if (source_ == Source::Keyboard) {
            // Only the file side is masked: a file value of 0x1FF is compared as 0xFF, the byte
            // the keyboard holds.
            for (auto& value : a) value &= 0xFF;
        }
        if (a != b) add(Field::Lighting, lightingWords(a), lightingWords(b));
    }

    std::vector<ConfigurationChange> changes;

  private:
    void records(const TKeyRecord& a, const TKeyRecord& b, std::int32_t functionA,
                 std::int32_t functionB) {
        const auto macro = static_cast<std::int32_t>(FunctionCode::Macro);
        const auto launch = static_cast<std::int32_t>(FunctionCode::Launch);
        // Remembers the count so the fallback at the end knows whether anything was added for this
        // record.
        const std::size_t before = changes.size();
        if (functionA != functionB)
            add(Field::Function, RecordWords::function(functionA),
                RecordWords::function(functionB));
        // Between two launch records the first event holds the launch code, shown in hex, and the
        // keys are not compared.
        const bool bothLaunch = functionA == launch && functionB == launch;
        if (bothLaunch && a.eventCode(0) != b.eventCode(0)) {
            add(Field::LaunchCode, RecordWords::hexByte(a.eventCode(0)),
                RecordWords::hexByte(b.eventCode(0)));
        }
        // Keys are compared when the function stays the same or when either side is a macro; a
        // change between two other functions shows only as the function line.
        const bool keysTell =
            !bothLaunch && (functionA == functionB || functionA == macro || functionB == macro);
        if (keysTell && meaningfulEvents(a) != meaningfulEvents(b)) {
            add(Field::Keys, keysWords(a), keysWords(b));
        }
        if (a.kind() != b.kind()) {
            // Two macro kinds differ as repeat modes; otherwise a kind change is reported only
            // when the function is unchanged.
            if (isMacroKind(a.kind()) && isMacroKind(b.kind())) {
                add(Field::RepeatMode, kindWords(a.kind()), kindWords(b.kind()));
            } else if (functionA == functionB) {
                add(Field::Kind, kindWords(a.kind()), kindWords(b.kind()));
            }
        }
        // Records that differ in nothing named above still differ: in their events.
        if (changes.size() == before) add(Field::Keys, keysWords(a), keysWords(b));
    }

    void add(Field field, std::string before, std::string after) {
        changes.push_back(
            {place_.profile, place_.slot, field, std::move(before), std::move(after)});
    }

    Source source_;
    SlotAddress place_{};
};

// profiles lists profile indices. Slots are read at SlotCount * p + s and bindings at
// BindingsPerProfile * p + k without checks, so each image must hold every listed profile.
std::vector<ConfigurationChange> compare(Source source, const ConfigurationImage& before,
                                         const ConfigurationImage& after,
                                         std::span<const std::size_t> profiles) {
    Collector collector(source);
    for (const std::size_t p : profiles) {
        for (std::size_t s = 0; s < SlotCount; ++s) {
            collector.key(p, s, before.slots[SlotCount * p + s], after.slots[SlotCount * p + s]);
        }
        for (std::size_t k = 0; k < BindingsPerProfile; ++k) {
            const std::size_t entry = BindingsPerProfile * p + k;
            collector.binding(p, k, before.bindings[entry], after.bindings[entry]);
        }
        collector.lighting(
            p, std::span(before.lighting).subspan(LightBytesPerProfile * p, LightBytesPerProfile),
            std::span(after.lighting).subspan(LightBytesPerProfile * p, LightBytesPerProfile));
    }
    // Changes come out profile by profile, with keys in slot order, then the bindings, then the
    // lighting.
    return std::move(collector.changes);
}

std::string_view fieldWords(Field field) {
    switch (field) {
        case Field::Function:
            return "function";
        case Field::Keys:
            return "keys";
        case Field::RepeatMode:
            return "repeat mode";
        case Field::Kind:
            return "kind";
        case Field::LaunchCode:
            return "launch code";
        case Field::LaunchProgram:
            return "launch path";
        case Field::Binding:
            return "binding";
        case Field::Lighting:
            return "lighting";
    }
    // Reached only for a value outside the enum's named fields.
    return "value";
}

std::string placeWords(const ConfigurationChange& change) {
    // Profiles and hotkeys are shown counted from 1: profile 0, slot 2 reads "profile 1 hotkey 3".
    std::string text = "profile " + std::to_string(change.profile + 1);
    if (change.field != Field::Lighting) text += " hotkey " + std::to_string(change.slot + 1);
    return text;
}

}  // namespace

std::vector<ConfigurationChange> ConfigurationDifference::ofKeyboard(
    const ConfigurationImage& file, const ConfigurationImage& keyboard,
    std::span<const std::size_t> profiles) {
    // The file is the before side, so its function codes seed the functions derived for the
    // keyboard's records.
    return compare(Source::Keyboard, file, keyboard, profiles);
}

std::vector<ConfigurationChange> ConfigurationDifference::betweenFiles(
    const ConfigurationImage& before, const ConfigurationImage& after,
    std::span<const std::size_t> profiles) {
    return compare(Source::Files, before, after, profiles);
}

// With the names "file" and "keyboard", a binding change reads "profile 1 hotkey 2 binding: file
// unbound; keyboard" followed by the new words.
std::string ConfigurationDifference::line(const ConfigurationChange& change,
                                          std::string_view beforeName, std::string_view afterName) {
    std::string text = placeWords(change);
    text += ' ';
    text += fieldWords(change.field);
    text += ": ";
    text += beforeName;
    text += ' ' + change.before + "; ";
    text += afterName;
    return text + ' ' + change.after;
}

std::string ConfigurationDifference::summary(const std::vector<ConfigurationChange>& changes) {
    if (changes.empty()) return "no change";
    std::string text;
    std::string place;
    for (const ConfigurationChange& change : changes) {
        const std::string here = placeWords(change);
        // Adjacent changes at the same place share one heading, and a new place starts a group
        // after "; ". Places are merged only when adjacent.
        if (here != place) {
            if (!text.empty()) text += "; ";
            text += here + ": ";
            place = here;
        } else {
            text += ", ";
        }
        text += fieldWords(change.field);
    }
    return text;
}

}  // namespace stormcrest::core
