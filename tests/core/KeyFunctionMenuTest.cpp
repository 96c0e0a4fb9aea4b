/*
 * Runs the same checks as FunctionChoices against KeyFunctionMenu. Item numbers caption
 * themselves, Default uses string 52, and Default is offered from 11 upward. It also requires that
 * every choice, even Macro, sets the model's modified flag. That flag tells the rest of the
 * program there are unsaved edits.
 */
#include <gtest/gtest.h>

#include "core/KeyFunctionMenu.h"

using namespace stormcrest::core;

TEST(KeyFunctionMenuTest, ItemsAreCaptionedByTheirOwnStringAndDefaultByItsOwn) {
    for (int item = 1; item < KeyFunctionMenu::DefaultItem; ++item)
        EXPECT_EQ(KeyFunctionMenu::captionText(item), item);
    EXPECT_EQ(KeyFunctionMenu::captionText(KeyFunctionMenu::DefaultItem), 52);
    EXPECT_FALSE(KeyFunctionMenu::offersDefault(10));
    EXPECT_TRUE(KeyFunctionMenu::offersDefault(11));
    EXPECT_TRUE(KeyFunctionMenu::offersDefault(14));
}

TEST(KeyFunctionMenuTest, LaunchWithoutAProgramIsStillALaunchKey) {
    KeyboardModel model;
    model.setLaunchCodes();
    model.slot({1, 3}).launchPath.assign(u"/usr/bin/old");
    KeyFunctionMenu::choose(model, {1, 3}, KeyFunctionMenu::LaunchItem);
    const TKeySlot& slot = model.slot({1, 3});
    // 0xA9 is the launch code of profile index 1, slot 3 (0x98 + 14 + 3). It must appear at bytes
    // 0 and 2.
    EXPECT_EQ(slot.keyRecord.bytes[0], 0xA9);
    EXPECT_EQ(slot.keyRecord.bytes[2], 0xA9);
    EXPECT_TRUE(slot.launchPath.empty());
    EXPECT_EQ(slot.functionCode, 11);
    // A pathless launch still counts as an edit.
    EXPECT_TRUE(model.modified);
}

TEST(KeyFunctionMenuTest, MacroSetsOnlyTheCodeAndTheModifiedFlag) {
    KeyboardModel model;
    const TKeySlot before = model.slot({0, 2});
    KeyFunctionMenu::choose(model, {0, 2}, KeyFunctionMenu::MacroItem);
    EXPECT_EQ(model.slot({0, 2}).keyRecord, before.keyRecord);
    EXPECT_EQ(model.slot({0, 2}).name, before.name);
    EXPECT_EQ(model.slot({0, 2}).functionCode, 1);
    EXPECT_TRUE(model.modified);
}
