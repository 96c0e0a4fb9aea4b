/*
 * Checks the language files shipped in the source tree against what the program looks up. The file
 * in the root folder and the one in its ja subfolder are each found through an AppPath value. Each
 * must carry its expected language id and a text for every identifier in the text and file-message
 * ranges. The root file must also equal the built-in texts wherever a built-in text exists. A last
 * test ties the ja file's language id to the font choice and checks that its texts arrive decoded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "RegistryHives.h"
#include "core/FontChoice.h"
#include "core/LanguageStrings.h"
#include "suite/LanguageFile.h"

namespace suite::test {

using namespace testsupport;
namespace {

using stormcrest::core::LanguageStrings;

// Every identifier a window looks up: the texts, then the messages about files.
std::vector<std::int32_t> shippedIdentifiers() {
    std::vector<std::int32_t> identifiers;
    // Both ranges include each of their ends.
    for (std::int32_t id = LanguageStrings::FirstText; id <= LanguageStrings::LastText; ++id)
        identifiers.push_back(id);
    for (std::int32_t id = LanguageStrings::FirstFileMessage;
         id <= LanguageStrings::LastFileMessage; ++id)
        identifiers.push_back(id);
    return identifiers;
}

// The source tree's language files, as the build gives them.
std::filesystem::path languageFolder() {
    // The build supplies this folder as a macro.
    return SHIPPED_LANGUAGE_FOLDER;
}

class ShippedLanguageFilesTest : public RegistryHives {
  protected:
    LanguageFile open(const std::filesystem::path& folder) const {
        // Each call points AppPath at folder before find, so successive calls can open different
        // files.
        writeMachineHive("[SOFTWARE\\Stormcrest]\nAppPath=sz:" + folder.string() + "\n");
        LanguageFile file;
        EXPECT_TRUE(file.find()) << folder;
        return file;
    }
};

TEST_F(ShippedLanguageFilesTest, EveryFileHasEveryText) {
    struct Row {
        std::filesystem::path folder;
        std::int32_t languageId;
    };
    for (const Row& row : {Row{languageFolder(), 1033}, Row{languageFolder() / "ja", 1041}}) {
        SCOPED_TRACE(row.folder);
        const LanguageFile file = open(row.folder);
        EXPECT_EQ(file.languageId(), row.languageId);
        for (const std::int32_t identifier : shippedIdentifiers()) {
            // Only presence is checked; an empty entry reads as nullopt and so counts as missing.
            EXPECT_TRUE(file.lookup(identifier).has_value()) << "missing string " << identifier;
        }
    }
}

TEST_F(ShippedLanguageFilesTest, EnglishFileMatchesBuiltInTexts) {
    const LanguageFile file = open(languageFolder());
    for (const std::int32_t identifier : shippedIdentifiers()) {
        const auto builtIn = LanguageStrings::builtIn(identifier);
        // Identifiers with no built-in text are skipped; all the others must match exactly.
        if (builtIn) {
            EXPECT_EQ(file.lookup(identifier), *builtIn) << identifier;
        }
    }
}

TEST_F(ShippedLanguageFilesTest, JapaneseFileSelectsJapaneseFont) {
    const LanguageFile file = open(languageFolder() / "ja");
    // The font is chosen from the file's language id alone.
    EXPECT_EQ(stormcrest::core::FontChoice::forLanguage(file.languageId()).familyName,
              u"MS PGothic");
    // Texts must arrive decoded, not as UTF-8 bytes widened one by one.
    const auto menuItem = file.lookup(1);
    ASSERT_TRUE(menuItem.has_value());
    EXPECT_EQ(*menuItem, u"\u30DE\u30AF\u30ED");
}

}  // namespace
}  // namespace suite::test
