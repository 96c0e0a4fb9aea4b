#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "RegistryHives.h"
#include "suite/LanguageFile.h"
#include "core/FontChoice.h"
#include "core/LanguageStrings.h"

namespace suite::test {

using namespace testsupport;
namespace {

using stormcrest::core::LanguageStrings;

// The source tree's data folder, wherever the build tree lies.
std::filesystem::path languageFolder() { return LANGUAGE_FOLDER; }

class ShippedLanguageFilesTest : public RegistryHives {
  protected:
    LanguageFile open(const std::filesystem::path& folder) const {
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
        for (std::int32_t identifier = LanguageStrings::FirstText;
             identifier <= LanguageStrings::LastText; ++identifier) {
            EXPECT_TRUE(file.lookup(identifier).has_value()) << "missing string " << identifier;
        }
    }
}

TEST_F(ShippedLanguageFilesTest, EnglishFileMatchesBuiltInTexts) {
    const LanguageFile file = open(languageFolder());
    for (std::int32_t identifier = LanguageStrings::FirstText;
         identifier <= LanguageStrings::LastText; ++identifier) {
        const auto builtIn = LanguageStrings::builtIn(identifier);
        if (builtIn) {
            EXPECT_EQ(file.lookup(identifier), *builtIn) << identifier;
        }
    }
}

TEST_F(ShippedLanguageFilesTest, JapaneseFileSelectsJapaneseFont) {
    const LanguageFile file = open(languageFolder() / "ja");
    EXPECT_EQ(stormcrest::core::FontChoice::forLanguage(file.languageId()).familyName,
              u"MS PGothic");
    // Texts must arrive decoded, not as UTF-8 bytes widened one by one.
    const auto menuItem = file.lookup(1);
    ASSERT_TRUE(menuItem.has_value());
    EXPECT_EQ(*menuItem, u"\u30DE\u30AF\u30ED");
}

}  // namespace
}  // namespace suite::test
