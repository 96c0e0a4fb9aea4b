/*
 * Tests KeyboardModel's editing of its configuration. Each profile's slots hold a key record of
 * event bytes, a name, a function code, a launch code and a path. The model also holds a hotkey
 * bindings array and raw light bytes. The tests cover what assignFunction writes for each menu
 * code and that other codes leave the config alone. They also cover the launch-code formula and
 * its reverse lookup, clearing one or all profiles, and copying lighting between bytes and
 * per-profile settings.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/KeyboardModel.h"

using namespace stormcrest::core;

namespace {

// Copies the first count bytes of a record so a test compares only the prefix a function writes.
// count must not exceed the record's size.
std::vector<std::uint8_t> head(const TKeyRecord& record, std::size_t count) {
    return {record.bytes.begin(), record.bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

struct AssignCase {
    std::int32_t code;
    std::vector<std::uint8_t> events;
    std::u16string name;
};

// Lets gtest name a failing case by its code alone rather than printing the whole case.
void PrintTo(const AssignCase& c, std::ostream* out) {
    *out << "code " << c.code;
}

class AssignFunctionTest : public ::testing::TestWithParam<AssignCase> {};

}  // namespace

TEST(KeyboardModelTest, FreshSlotIsOneTimeNormalAndStaysNoneWhenDerived) {
    KeyboardModel model;
    // An untouched slot has kind 0xA0, 40 zero event bytes and the name "Normal". Deriving from
    // that record must still give function code 0.
    model.deriveFunctionCodes();
    const TKeySlot& slot = model.slot({0, 0});
    EXPECT_EQ(slot.keyRecord.kind(), 0xA0);
    EXPECT_EQ(slot.functionCode, 0);
    EXPECT_EQ(slot.name.view(), u"Normal");
    EXPECT_EQ(head(slot.keyRecord, 40), std::vector<std::uint8_t>(40, 0));
}

TEST_P(AssignFunctionTest, WritesRecordNameAndCode) {
    const AssignCase& c = GetParam();
    KeyboardModel model;
    // Launch codes must exist before code 11 is assigned, because LAUNCH writes the slot's code
    // into the record.
    model.setLaunchCodes();
    model.assignFunction({1, 0}, c.code);
    const TKeySlot& slot = model.slot({1, 0});
    EXPECT_EQ(head(slot.keyRecord, c.events.size()), c.events);
    // Every function writes kind 0xB0 except 17, the default, which writes 0x00.
    EXPECT_EQ(slot.keyRecord.kind(), c.code == 17 ? 0x00 : 0xB0);
    EXPECT_EQ(slot.name.view(), c.name);
    EXPECT_EQ(slot.functionCode, c.code);
}

// Codes 2 to 10 share one eight-byte shape that differs only in bytes 2 and 4, and LOCK changes
// the first and seventh bytes as well. Launch and the arrows write four bytes, {code, 0, code,
// 0xC0}.
INSTANTIATE_TEST_SUITE_P(
    EveryFunction, AssignFunctionTest,
    ::testing::Values(AssignCase{2, {0xE0, 0, 0x1B, 0, 0x1B, 0x80, 0xE0, 0xC0}, u"CUT"},
                      AssignCase{3, {0xE0, 0, 0x06, 0, 0x06, 0x80, 0xE0, 0xC0}, u"COPY"},
                      AssignCase{4, {0xE0, 0, 0x19, 0, 0x19, 0x80, 0xE0, 0xC0}, u"PASTE"},
                      AssignCase{5, {0xE0, 0, 0x1D, 0, 0x1D, 0x80, 0xE0, 0xC0}, u"UNDO"},
                      AssignCase{6, {0xE0, 0, 0x04, 0, 0x04, 0x80, 0xE0, 0xC0}, u"ALL"},
                      AssignCase{7, {0xE0, 0, 0x09, 0, 0x09, 0x80, 0xE0, 0xC0}, u"FIND"},
                      AssignCase{8, {0xE0, 0, 0x11, 0, 0x11, 0x80, 0xE0, 0xC0}, u"NEW"},
                      AssignCase{9, {0xE0, 0, 0x13, 0, 0x13, 0x80, 0xE0, 0xC0}, u"PRINT"},
                      AssignCase{10, {0xE0, 0, 0x16, 0, 0x16, 0x80, 0xE0, 0xC0}, u"SAVE"},
                      // Profile 2, slot 0: launch code 0x98 + 14.
                      AssignCase{11, {0xA6, 0, 0xA6, 0xC0}, u"LAUNCH"},
                      AssignCase{12, {0xE3, 0, 0x0F, 0, 0x0F, 0x80, 0xE3, 0xC0}, u"LOCK"},
                      AssignCase{13, {0x52, 0, 0x52, 0xC0}, u"UP"},
                      AssignCase{14, {0x51, 0, 0x51, 0xC0}, u"DOWN"},
                      AssignCase{15, {0x50, 0, 0x50, 0xC0}, u"LEFT"},
                      AssignCase{16, {0x4F, 0, 0x4F, 0xC0}, u"RIGHT"},
                      AssignCase{17, std::vector<std::uint8_t>(41, 0), u"Normal"}));

TEST(KeyboardModelTest, ShortSequenceKeepsTheTailOfALongerMacro) {
    KeyboardModel model;
    TKeySlot& slot = model.slot({0, 3});
    for (std::size_t i = 0; i < 40; ++i)
        slot.keyRecord.bytes[i] = static_cast<std::uint8_t>(0x10 + i);
    // The planted macro fills all 40 bytes and ends in 0xC0. Writing CUT's 8 bytes must leave
    // bytes 8 to 39 as they were, so assignFunction does not clear a longer tail.
    slot.keyRecord.bytes[39] = 0xC0;
    model.assignFunction({0, 3}, 2);
    for (std::size_t i = 8; i < 40; ++i)
        EXPECT_EQ(slot.keyRecord.bytes[i], i == 39 ? 0xC0 : 0x10 + i) << i;
}

TEST(KeyboardModelTest, DefaultClearsOnlyItsOwnBinding) {
    KeyboardModel model;
    // Each entry gets a distinct non-zero value, i + 1, so any cleared or moved entry shows.
    for (std::size_t i = 0; i < model.bindings.size(); ++i)
        model.bindings[i] = static_cast<std::int32_t>(i + 1);
    // A hotkey's entry is 4 × profile + (hotkey − 11). Slot 11 is hotkey 12, so this is 4 × 2 + 1
    // = 9, the only entry that must become 0.
    model.assignFunction({2, 11}, 17);  // hotkey 12 of profile 3
    for (std::size_t i = 0; i < model.bindings.size(); ++i) {
        EXPECT_EQ(model.bindings[i], i == 9 ? 0 : static_cast<std::int32_t>(i + 1)) << i;
    }
}

TEST(KeyboardModelTest, CodesOutsideTheMenuChangeNothing) {
    // Values on both sides of the menu, including 1, must leave the whole config equal to the
    // copy.
    for (std::int32_t code : {-1, 0, 1, 18, 1000}) {
        KeyboardModel model;
        const KeyboardModel before = model;
        model.assignFunction({0, 0}, code);
        EXPECT_EQ(model.config, before.config) << code;
    }
}

TEST(KeyboardModelTest, LaunchCodesAreUniqueAndFollowTheFormula) {
    KeyboardModel model;
    model.setLaunchCodes();
    // The code is 0x98 + 14 × profile + slot. For example, {1, 2} gives 0x98 + 16 = 0xA8, and the
    // last slot {4, 13} gives 0x98 + 69 = 0xDD.
    EXPECT_EQ(model.slot({1, 2}).launchCode, 0xA8u);
    EXPECT_EQ(model.slot({0, 0}).launchCode, 0x98u);
    EXPECT_EQ(model.slot({4, 13}).launchCode, 0xDDu);
    std::set<std::uint32_t> codes;
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (std::size_t s = 0; s < SlotCount; ++s) {
            codes.insert(model.slot({p, s}).launchCode);
            EXPECT_EQ(
                model.slotWithLaunchCode(static_cast<std::uint8_t>(model.slot({p, s}).launchCode)),
                (SlotAddress{p, s}));
        }
    }
    // As many distinct codes as slots means none repeats. 0x97 and 0xDE, one step outside the
    // range, map to no slot.
    EXPECT_EQ(codes.size(), TotalSlotCount);
    EXPECT_FALSE(model.slotWithLaunchCode(0x97));
    EXPECT_FALSE(model.slotWithLaunchCode(0xDE));
}

TEST(KeyboardModelTest, ClearKeysBlanksNamesAndKeepsPathsCodesLightAndBindings) {
    KeyboardModel model;
    model.setLaunchCodes();
    model.assignFunction({1, 0}, 2);
    // An empty name shows that clearing keeps a name's length, so "" stays "".
    model.slot({1, 1}).name.assign(u"");
    model.slot({1, 2}).launchPath.assign(u"/usr/bin/true");
    // The light value and the binding belong to profile index 1 and must survive its clearing.
    model.config.profiles[1].light.red = 7;
    model.bindings[4] = 12;
    const KeyboardModel before = model;

    model.clearKeys(1);

    // Each name becomes as many spaces as it had characters: "CUT" becomes three spaces and
    // "Normal" becomes six.
    EXPECT_EQ(model.slot({1, 0}).name.view(), u"   ");
    EXPECT_EQ(model.slot({1, 1}).name.view(), u"");
    EXPECT_EQ(model.slot({1, 3}).name.view(), u"      ");
    for (const TKeySlot& slot : model.config.profiles[1].keys) {
        EXPECT_EQ(slot.functionCode, 0);
        EXPECT_EQ(slot.keyRecord, TKeyRecord{});
    }
    EXPECT_EQ(model.slot({1, 2}).launchPath.view(), u"/usr/bin/true");
    EXPECT_EQ(model.slot({1, 5}).launchCode, before.slot({1, 5}).launchCode);
    EXPECT_EQ(model.config.profiles[1].light, before.config.profiles[1].light);
    EXPECT_EQ(model.bindings, before.bindings);
    EXPECT_EQ(model.config.profiles[0], before.config.profiles[0]);
    EXPECT_EQ(model.config.profiles[2], before.config.profiles[2]);

    // clearAllKeys resets the record of every slot in every profile.
    model.clearAllKeys();
    for (const TProfile& profile : model.config.profiles) {
        for (const TKeySlot& slot : profile.keys) EXPECT_EQ(slot.keyRecord, TKeyRecord{});
    }
}

TEST(KeyboardModelTest, LightingMovesBetweenBytesAndSettings) {
    KeyboardModel model;
    for (std::size_t i = 0; i < model.lightBytes.size(); ++i)
        model.lightBytes[i] = static_cast<std::uint8_t>(i * 10);
    model.setLightSettingsFromBytes();
    const TLightSettings& light = model.config.profiles[4].light;
    EXPECT_EQ(light.red, 200);
    EXPECT_EQ(light.green, 210);
    EXPECT_EQ(light.blue, 220);
    EXPECT_EQ(light.logo, 230);
    EXPECT_EQ(light.level, 240);

    // A red of 0x1FF does not fit a byte and must land as 0xFF in byte 5 (5 × 1). Level 3 goes to
    // byte 9.
    model.config.profiles[1].light = {0x1FF, 2, 3, 1, 3, {}};
    model.setLightBytesFromSettings(1);
    EXPECT_EQ(model.lightBytes[5], 0xFF);
    EXPECT_EQ(model.lightBytes[9], 3);
}
