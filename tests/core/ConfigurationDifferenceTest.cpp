/*
 * Checks how ConfigurationDifference compares configuration images and how it words the result.
 * One sample store, built from a KeyboardModel through ConfigurationMapper, serves as both sides
 * of each comparison. Each case changes only the keyboard copy and lists the ConfigurationChange
 * entries expected for profiles 1 and 3, in order. The keyboard comparison passes over what the
 * keyboard cannot hold: bytes after the last event, a zero function code where the file says
 * DEFAULT, and the high bits of a lighting value. A comparison of two files reports these. The
 * last test turns changes into one-line and summary text.
 */
#include "core/ConfigurationDifference.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/ConfigurationMapper.h"
#include "core/FunctionCode.h"

using namespace stormcrest::core;

namespace {

using Field = ConfigurationChange::Field;

// A store with shortcuts, a macro and a launch key in profile 2, a bound hotkey and lighting.
ConfigurationImage sampleStore() {
    KeyboardModel model;
    model.setLaunchCodes();
    model.assignFunction({1, 0}, static_cast<std::int32_t>(FunctionCode::Cut));
    // A reference, so the event bytes copied below land in the model's own slot record.
    TKeySlot& macro = model.slot({1, 2});
    const std::uint8_t events[] = {0x04, 0x02, 0x04, 0xC0};  // A press 0.2 s, A release, last
    std::copy(std::begin(events), std::end(events), macro.keyRecord.bytes.begin());
    macro.keyRecord.setKind(TKeyRecord::KindOneTime);
    // The code is set directly, after the record is written, so the record keeps the A events; the
    // cases report this slot's function as "MACRO".
    macro.functionCode = static_cast<std::int32_t>(FunctionCode::Macro);
    model.slot({1, 5}).launchPath.assign(u"/usr/bin/true");
    // With launch codes set, this slot's code is 0x98 + 14 × 1 + 5 = 0xAB, the file-side value the
    // launch-code case expects.
    model.assignFunction({1, 5}, static_cast<std::int32_t>(FunctionCode::Launch));
    // The file holds DEFAULT here; a keyboard slot with code 0 still matches it, while between two
    // files the same edit shows as "DEFAULT" to "none".
    model.assignFunction({1, 13}, static_cast<std::int32_t>(FunctionCode::Default));
    // A record under another function's code: the keyboard holding it holds what the file does.
    model.assignFunction({1, 3}, static_cast<std::int32_t>(FunctionCode::Cut));
    model.slot({1, 3}).functionCode = static_cast<std::int32_t>(FunctionCode::Copy);
    // Profile 1, key 1 lands in bindings[4 × 1 + 1] = bindings[5]; the binding case clears that
    // entry and expects the change against slot 11 as "key 46 (A)".
    model.bindHotkey(1, 1, 46);
    // Profile 1's light values are bytes 5 to 9: 0xFF in byte 5 with zeros in 6 and 7 reads as
    // "#FF0000", byte 8 = 1 as "logo on" and byte 9 = 2 as "level 2".
    model.lightBytes = {};
    model.lightBytes[5] = 0xFF;
    model.lightBytes[8] = 1;
    model.lightBytes[9] = 2;
    return ConfigurationMapper::storeImage(model);
}

// Slots are laid out profile by profile, SlotCount each, so profile 1 slot 2 is index SlotCount +
// 2; the reference lets a case edit the stored record in place.
TKeyRecord& record(ConfigurationImage& image, std::size_t profile, std::size_t slot) {
    return image.slots[SlotCount * profile + slot].stored.record;
}

// One comparison: a label for the failure message, the edit made to the keyboard image, and the
// changes expected, in their order.
struct KeyboardCase {
    const char* what;
    std::function<void(ConfigurationImage&)> change;
    std::vector<ConfigurationChange> expected;
};

std::vector<KeyboardCase> keyboardCases() {
    return {
        {"nothing", [](ConfigurationImage&) {}, {}},
        {"events after the last one",
         [](ConfigurationImage& k) { record(k, 1, 2).bytes[10] = 0x33; },
         {}},
        // The keyboard holds no function: an all-zero record is DEFAULT where the file says so.
        {"a cleared record the file calls DEFAULT",
         [](ConfigurationImage& k) { k.slots[SlotCount + 13].functionCode = 0; },
         {}},
        {"a lighting value the keyboard keeps a byte of",
         [](ConfigurationImage& k) { k.lighting[5] = 0xFF; },
         {}},
        {"another shortcut",
         [](ConfigurationImage& k) { record(k, 1, 0).bytes[2] = record(k, 1, 0).bytes[4] = 0x06; },
         {{1, 0, Field::Function, "CUT", "COPY"}}},
        {"a shortcut's keys no function holds",
         [](ConfigurationImage& k) { record(k, 1, 0).bytes[2] = record(k, 1, 0).bytes[4] = 0x07; },
         {{1, 0, Field::Keys, "Left Ctrl press, X press, X release, Left Ctrl release",
           "Left Ctrl press, D press, D release, Left Ctrl release"}}},
        {"a macro's pause and repeat mode",
         [](ConfigurationImage& k) {
             // Byte 1 is the A press's pause in tenths of a second: 0x02 gives "0.2 s" and 0x05
             // gives "0.5 s".
             record(k, 1, 2).bytes[1] = 0x05;
             record(k, 1, 2).setKind(TKeyRecord::KindRepeatUntilNextKey);
         },
         {{1, 2, Field::Keys, "A press 0.2 s, A release", "A press 0.5 s, A release"},
          {1, 2, Field::RepeatMode, "one-time", "repeat until next key"}}},
        {"a macro for a shortcut",
         [](ConfigurationImage& k) { record(k, 1, 2) = record(k, 1, 0); },
         {{1, 2, Field::Function, "MACRO", "CUT"},
          {1, 2, Field::Keys, "A press 0.2 s, A release",
           "Left Ctrl press, X press, X release, Left Ctrl release"}}},
        {"a launch code",
         [](ConfigurationImage& k) { record(k, 1, 5).bytes[0] = record(k, 1, 5).bytes[2] = 0xA0; },
         {{1, 5, Field::LaunchCode, "0xAB", "0xA0"}}},
        {"a cleared record",
         [](ConfigurationImage& k) { record(k, 1, 0) = TKeyRecord{}; },
         {{1, 0, Field::Keys, "Left Ctrl press, X press, X release, Left Ctrl release", "no keys"},
          {1, 0, Field::Kind, "fixed sequence", "cleared"}}},
        {"a binding",
         [](ConfigurationImage& k) { k.bindings[5] = 0; },
         {{1, 11, Field::Binding, "key 46 (A)", "unbound"}}},
        {"the lighting",
         [](ConfigurationImage& k) { k.lighting[9] = 3; },
         {{1, 0, Field::Lighting, "#FF0000, logo on, level 2", "#FF0000, logo on, level 3"}}},
        {"a profile not compared",
         [](ConfigurationImage& k) {
             // Profile 0 is outside the compared list {1, 3}, so neither its record nor its
             // lighting value shows up.
             record(k, 0, 0).bytes[0] = 0x52;
             k.lighting[0] = 9;
         },
         {}},
    };
}

}  // namespace

TEST(ConfigurationDifferenceTest, KeyboardAgainstItsFileInTheModelsWords) {
    // The file holds 0x1FF for profile 1's first light value while every keyboard copy holds 0xFF;
    // only the low byte is compared, so no case reports it.
    ConfigurationImage file = sampleStore();
    file.lighting[5] = 0x1FF;  // the upload sends the low byte
    const std::vector<std::size_t> profiles{1, 3};
    for (const KeyboardCase& c : keyboardCases()) {
        // A fresh keyboard per case keeps one case's edit out of the next.
        ConfigurationImage keyboard = sampleStore();
        c.change(keyboard);
        EXPECT_EQ(ConfigurationDifference::ofKeyboard(file, keyboard, profiles), c.expected)
            << c.what;
    }
}

// Unlike the keyboard comparison, two files differ in a zero function code, a launch path and the
// high bits of a lighting value. A value over 0xFF is shown as colour (511, 0, 0) rather than as a
// hex colour. The expected list puts slot 5 before slot 13 and the lighting last.
TEST(ConfigurationDifferenceTest, FilesAlsoDifferInFunctionCodesAndLaunchPaths) {
    const ConfigurationImage before = sampleStore();
    ConfigurationImage after = before;
    after.slots[SlotCount + 13].functionCode = 0;
    after.slots[SlotCount + 5].stored.launchPath.assign(u"/usr/bin/false");
    after.lighting[5] = 0x1FF;
    const std::vector<std::size_t> all{0, 1, 2, 3, 4};
    const std::vector<ConfigurationChange> expected = {
        {1, 5, Field::LaunchProgram, "\"/usr/bin/true\"", "\"/usr/bin/false\""},
        {1, 13, Field::Function, "DEFAULT", "none"},
        {1, 0, Field::Lighting, "#FF0000, logo on, level 2",
         "colour (511, 0, 0), logo on, level 2"},
    };
    EXPECT_EQ(ConfigurationDifference::betweenFiles(before, after, all), expected);
}

TEST(ConfigurationDifferenceTest, WordsForALineAndForASummary) {
    const std::vector<ConfigurationChange> changes = {
        {1, 2, Field::Keys, "A press", "B press"},
        {1, 2, Field::RepeatMode, "one-time", "repeat while held"},
        {1, 11, Field::Binding, "unbound", "key 1 (Esc)"},
        {0, 0, Field::Lighting, "#000000, logo off, level 0", "#FF0000, logo off, level 0"},
    };
    // Profile and hotkey are counted from one, so profile 1, slot 2 becomes "profile 2 hotkey 3";
    // the two side labels come from the caller.
    EXPECT_EQ(ConfigurationDifference::line(changes[1], "file", "keyboard"),
              "profile 2 hotkey 3 repeat mode: file one-time; keyboard repeat while held");
    // A lighting change names only the profile, with no hotkey.
    EXPECT_EQ(ConfigurationDifference::line(changes[3], "was", "now"),
              "profile 1 lighting: was #000000, logo off, level 0; now #FF0000, logo off, level 0");
    // The two entries for profile 2 hotkey 3 share one group with their fields joined by commas,
    // groups are separated by semicolons, and the binding on slot 11 reads as hotkey 12.
    EXPECT_EQ(ConfigurationDifference::summary(changes),
              "profile 2 hotkey 3: keys, repeat mode; profile 2 hotkey 12: binding; profile 1: "
              "lighting");
    // An empty list still yields words rather than an empty string.
    EXPECT_EQ(ConfigurationDifference::summary({}), "no change");
}
