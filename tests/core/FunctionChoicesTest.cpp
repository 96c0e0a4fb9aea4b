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
    model.setLaunchCodes();
    model.slot({1, 3}).launchPath.assign(u"/usr/bin/old");
    FunctionChoices::choose(model, {1, 3}, FunctionChoices::Launch);
    const TKeySlot& slot = model.slot({1, 3});
    EXPECT_EQ(slot.keyRecord.bytes[0], 0xA9);
    EXPECT_EQ(slot.keyRecord.bytes[2], 0xA9);
    EXPECT_TRUE(slot.launchPath.empty());
    EXPECT_EQ(slot.functionCode, 11);
}

TEST(FunctionChoicesTest, MacroSetsOnlyTheCode) {
    KeyboardModel model;
    const TKeySlot before = model.slot({0, 2});
    FunctionChoices::choose(model, {0, 2}, FunctionChoices::Macro);
    EXPECT_EQ(model.slot({0, 2}).keyRecord, before.keyRecord);
    EXPECT_EQ(model.slot({0, 2}).name, before.name);
    EXPECT_EQ(model.slot({0, 2}).functionCode, 1);
}
