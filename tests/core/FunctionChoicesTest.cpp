/*
 * Tests FunctionChoices, which applies a picked menu choice to one KeyboardModel slot. A choice is
 * captioned by the language string whose id equals its number, except Default, which uses 52.
 * offersDefault is false for 10 and true for 11 and 14. Launch writes the slot's launch code into
 * its key record and sets function code 11. Macro changes only the function code. A program path
 * longer than the slot holds is refused and leaves the slot untouched.
 */
#include <gtest/gtest.h>

#include "core/FunctionChoices.h"

using namespace stormcrest::core;

TEST(FunctionChoicesTest, ChoicesAreCaptionedByTheirOwnStringAndDefaultByItsOwn) {
    for (int choice = 1; choice < FunctionChoices::Default; ++choice)
        EXPECT_EQ(FunctionChoices::captionText(choice), choice);
    EXPECT_EQ(FunctionChoices::captionText(FunctionChoices::Default), 52);
    EXPECT_FALSE(FunctionChoices::offersDefault(10));
    EXPECT_TRUE(FunctionChoices::offersDefault(11));
    EXPECT_TRUE(FunctionChoices::offersDefault(14));
}

TEST(FunctionChoicesTest, LaunchWithoutAProgramIsStillALaunchKey) {
    KeyboardModel model;
    // Launch codes must be set first, since Launch copies the slot's code into its record. Here
    // the code is 0x98 + 14 × 1 + 3 = 0xA9.
    model.setLaunchCodes();
    // An old path is planted so the test shows that choosing Launch without a path clears it.
    model.slot({1, 3}).launchPath.assign(u"/usr/bin/old");
    FunctionChoices::choose(model, {1, 3}, FunctionChoices::Launch);
    const TKeySlot& slot = model.slot({1, 3});
    EXPECT_EQ(slot.keyRecord.bytes[0], 0xA9);
    EXPECT_EQ(slot.keyRecord.bytes[2], 0xA9);
    EXPECT_TRUE(slot.launchPath.empty());
    // The key record, the cleared path and the code together show that a pathless launch is still
    // a launch key.
    EXPECT_EQ(slot.functionCode, 11);
}

TEST(FunctionChoicesTest, MacroSetsOnlyTheCode) {
    KeyboardModel model;
    // A copy taken before the choice, so the record and the name can be compared afterward.
    const TKeySlot before = model.slot({0, 2});
    FunctionChoices::choose(model, {0, 2}, FunctionChoices::Macro);
    EXPECT_EQ(model.slot({0, 2}).keyRecord, before.keyRecord);
    EXPECT_EQ(model.slot({0, 2}).name, before.name);
    EXPECT_EQ(model.slot({0, 2}).functionCode, 1);
}

TEST(FunctionChoicesTest, LaunchRefusesAProgramPathLongerThanTheSlotHolds) {
    // Counted in the UTF-16 units the slot and the files keep: a character outside the basic
    // plane takes two.
    const std::u16string outsideBasicPlane = u"\U0001F3AE";
    struct Case {
        const char* name;
        std::u16string path;
        bool taken;
    };
    // The limit is 511 units. One slash plus 510 letters fits and 511 letters does not. With the
    // two-unit pair, 1 + 508 + 2 fits and 1 + 509 + 2 does not.
    const Case cases[] = {
        {"at the limit", u"/" + std::u16string(510, u'a'), true},
        {"one over", u"/" + std::u16string(511, u'a'), false},
        {"at the limit with a pair", u"/" + std::u16string(508, u'a') + outsideBasicPlane, true},
        {"one over with a pair", u"/" + std::u16string(509, u'a') + outsideBasicPlane, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardModel model;
        model.setLaunchCodes();
        // PASTE is assigned first so the slot holds a non-default state that a refused path must
        // not disturb.
        model.assignFunction({2, 6}, 4);
        model.slot({2, 6}).launchPath.assign(u"/usr/bin/old");
        const TKeySlot before = model.slot({2, 6});

        EXPECT_EQ(FunctionChoices::choose(model, {2, 6}, FunctionChoices::Launch, c.path), c.taken);

        const TKeySlot& slot = model.slot({2, 6});
        if (c.taken) {
            EXPECT_EQ(slot.launchPath.view(), c.path);
            EXPECT_EQ(slot.functionCode, 11);
        } else {
            EXPECT_EQ(slot, before);
            // A refused path must also not be recorded as the slot's chosen launch path.
            EXPECT_FALSE(model.chosenLaunchPaths.chosen({2, 6}));
        }
    }
}
