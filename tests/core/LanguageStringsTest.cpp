#include <gtest/gtest.h>

#include <cstdint>

#include "core/LanguageStrings.h"

using stormcrest::core::LanguageStrings;

TEST(LanguageStringsTest, OnlyTextIdentifiersHaveBuiltInTexts) {
    // Key 0 is the language, not a text; the dialogs' buttons, the read-back caption and the
    // logo switch's "on" caption have no design text to fall back to.
    for (const std::int32_t identifier :
         {-1, 0, 29, 30, 37, 47, LanguageStrings::LastText + 1, 103}) {
        EXPECT_FALSE(LanguageStrings::builtIn(identifier).has_value()) << identifier;
    }
    for (std::int32_t identifier = LanguageStrings::FirstText;
         identifier <= LanguageStrings::LastText; ++identifier) {
        const auto text = LanguageStrings::builtIn(identifier);
        if (text) {
            EXPECT_FALSE(text->empty()) << identifier;
        }
    }
    // Messages about files have their English text without a language file.
    for (std::int32_t identifier = LanguageStrings::FirstFileMessage;
         identifier <= LanguageStrings::LastFileMessage; ++identifier) {
        const auto text = LanguageStrings::builtIn(identifier);
        EXPECT_TRUE(text && !text->empty()) << identifier;
    }
}
