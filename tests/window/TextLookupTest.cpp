/*
 * Points TextLookup at a language file through an AppPath value in a machine registry hive. It
 * then checks, for each identifier, what find, text and textOrBuiltIn return when the string is
 * there, empty or missing, and when no file exists at all.
 */
#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RegistryHives.h"
#include "window/TextLookup.h"

namespace window::test {
namespace {

struct TextCase {
    // found is nullopt for a string not found; text is then empty, while textOrBuiltIn gives the
    // built-in text where there is one.
    const char* what;
    std::int32_t identifier;
    std::optional<QString> found;
    QString text;
    QString textOrBuiltIn;
};

class TextLookupTest : public testsupport::RegistryHives {
  protected:
    void install(bool withFile) {
        const std::filesystem::path folder = temp / "app";
        std::filesystem::create_directories(folder);
        // The AppPath value names the folder that holds UILANG.lng.
        writeMachineHive("[SOFTWARE\\Stormcrest]\nAppPath=sz:" + folder.string() + "\n");
        if (withFile) {
            testsupport::TempFolder::writeBytes(folder / "UILANG.lng",
                                                "[LNG]\n0=1031\n2=\n3=Kopieren\n47=AUS\n");
        }
        // Finding the file must succeed exactly when it was written.
        EXPECT_EQ(texts.file().find(), withFile);
    }

    void expectRows(const std::vector<TextCase>& rows) const {
        for (const TextCase& row : rows) {
            SCOPED_TRACE(row.what);
            EXPECT_EQ(texts.find(row.identifier), row.found);
            EXPECT_EQ(texts.text(row.identifier), row.text);
            EXPECT_EQ(texts.textOrBuiltIn(row.identifier), row.textOrBuiltIn);
        }
    }

    TextLookup texts;
};

// An empty value is a missing string: the built-in text stays where a window keeps it, and a
// text replaced regardless becomes empty.
TEST_F(TextLookupTest, OneRuleForStringsThatAreThereEmptyOrMissing) {
    install(true);
    // Identifier 2 is present in the file but empty, so it falls back to "CUT" like the missing 40
    // does to "RESET"; 47 has no built-in text, and 37 has neither.
    expectRows({
        {"string there", 3, QStringLiteral("Kopieren"), QStringLiteral("Kopieren"),
         QStringLiteral("Kopieren")},
        {"empty value", 2, std::nullopt, QString(), QStringLiteral("CUT")},
        {"key missing", 40, std::nullopt, QString(), QStringLiteral("RESET")},
        {"string without built-in text", 47, QStringLiteral("AUS"), QStringLiteral("AUS"),
         QStringLiteral("AUS")},
        {"missing, no built-in text either", 37, std::nullopt, QString(), QString()},
    });
}

TEST_F(TextLookupTest, WithoutALanguageFileNothingIsFound) {
    install(false);
    // Without the file, even identifier 3, which the file would give as "Kopieren", falls back to
    // the built-in "COPY".
    expectRows({
        {"string of the file", 3, std::nullopt, QString(), QStringLiteral("COPY")},
        {"no built-in text", 47, std::nullopt, QString(), QString()},
    });
}

}  // namespace
}  // namespace window::test
