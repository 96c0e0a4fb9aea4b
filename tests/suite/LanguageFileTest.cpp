/*
 * Checks how LanguageFile finds the language file through the machine hive's install path, and
 * what it reads from that file. Each test writes an AppPath value with installAt, then the file
 * itself into that folder, and calls find before any lookup or languageId. The cases cover a
 * missing value or file, and a folder in the file's place. They also cover lookup by numeric key
 * within the LNG section, the cut on long values, the language id taken from key 0 with its
 * default, texts captured at find time, and a size bound past which nothing is read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "RegistryHives.h"
#include "suite/LanguageFile.h"

namespace suite::test {

using namespace testsupport;
namespace {

class LanguageFileTest : public RegistryHives {
  protected:
    // Sits under the fixture's temporary folder, so each test starts with no installation and
    // writes its own.
    std::filesystem::path install = temp / "Stormcrest Suite";

    // Records folder as the AppPath value that find reads, written in the hive text form that
    // writeMachineHive takes.
    void installAt(const std::filesystem::path& folder) const {
        writeMachineHive("[SOFTWARE\\Stormcrest]\nAppPath=sz:" + folder.string() + "\n");
    }
    // The folder is created first because the file goes inside it; later rows of a loop rely on
    // each call leaving only the given text in the file.
    void writeLanguageFile(std::string_view text) const {
        std::filesystem::create_directories(install);
        TempFolder::writeBytes(install / "UILANG.lng", text);
    }
    // Marks the test failed, without stopping it, when find returns false, and hands the object
    // back so its texts can be checked.
    LanguageFile foundFile() const {
        LanguageFile file;
        EXPECT_TRUE(file.find());
        return file;
    }
};

TEST_F(LanguageFileTest, FindsFileInInstallationFolder) {
    installAt(install);
    writeLanguageFile("[LNG]\n0=1041\n");
    LanguageFile file;
    EXPECT_TRUE(file.find());
    EXPECT_EQ(file.path(), install / "UILANG.lng");
}

TEST_F(LanguageFileTest, NotFoundLeavesPathEmptyAndDefaults) {
    struct Row {
        const char* why;
        bool writeAppPath;
        bool writeFile;
    };
    // Each row removes one of the two things find needs: the AppPath value or the file itself.
    for (const Row& row : {Row{"no AppPath", false, true}, Row{"no file", true, false}}) {
        SCOPED_TRACE(row.why);
        // Clears what the previous row wrote, so a value or file from it cannot make this row's
        // find succeed.
        std::filesystem::remove_all(temp / "machine");
        std::filesystem::remove_all(install);
        if (row.writeAppPath) installAt(install);
        if (row.writeFile) writeLanguageFile("[LNG]\n0=1041\n1=X\n");
        LanguageFile file;
        EXPECT_FALSE(file.find());
        EXPECT_TRUE(file.path().empty());
        // A failed find yields no texts, even though the first row's file holds key 1, and the
        // language id falls back to 1033.
        EXPECT_EQ(file.lookup(1), std::nullopt);
        EXPECT_EQ(file.languageId(), 1033);
    }
}

TEST_F(LanguageFileTest, FolderNamedLikeFileIsNotFound) {
    installAt(install);
    // A directory at the file's path must count as absent, not as a readable file.
    std::filesystem::create_directories(install / "UILANG.lng");
    LanguageFile file;
    EXPECT_FALSE(file.find());
}

TEST_F(LanguageFileTest, LookupByIdentifier) {
    installAt(install);
    // Key 3 sits only in another section, key 2 is empty, key 45 keeps its inner double blank, and
    // key 52 is multibyte UTF-8 text.
    writeLanguageFile(
        "[Other]\n3=wrong section\n"
        "[LNG]\n0=1041\n1=MACRO\n2=\n45=Light  Option\n52=\xE6\x97\xA2\xE5\xAE\x9A\n");
    const LanguageFile file = foundFile();
    struct Row {
        std::int32_t identifier;
        std::optional<std::u16string> text;
    };
    // An empty value reads as nullopt, not as an empty string; so do a key found only outside LNG,
    // a missing key and a negative identifier.
    for (const Row& row :
         {Row{1, u"MACRO"}, Row{2, std::nullopt}, Row{3, std::nullopt}, Row{45, u"Light  Option"},
          Row{52, u"\u65E2\u5B9A"}, Row{53, std::nullopt}, Row{-1, std::nullopt}}) {
        EXPECT_EQ(file.lookup(row.identifier), row.text) << row.identifier;
    }
}

TEST_F(LanguageFileTest, LongValueCutTo511Units) {
    installAt(install);
    // 511 units fit exactly; 600 units are cut to the first 511 rather than rejected.
    writeLanguageFile("[LNG]\n7=" + std::string(511, 'a') + "\n8=" + std::string(600, 'b') + "\n");
    const LanguageFile file = foundFile();
    EXPECT_EQ(file.lookup(7), std::u16string(511, u'a'));
    EXPECT_EQ(file.lookup(8), std::u16string(511, u'b'));
}

TEST_F(LanguageFileTest, LanguageIdFromKeyZero) {
    struct Row {
        std::string text;
        std::int32_t languageId;
    };
    installAt(install);
    // Key 0 absent, empty, or outside LNG gives 1033; non-numeric text gives 0, so a non-empty
    // value is parsed rather than falling back; a number such as 4100 is kept as it is.
    for (const Row& row :
         {Row{"[LNG]\n0=1041\n", 1041}, Row{"[LNG]\n1=MACRO\n", 1033}, Row{"[LNG]\n0=\n", 1033},
          Row{"[LNG]\n0=abc\n", 0}, Row{"[LNG]\n0=4100\n", 4100}, Row{"[Other]\n0=1041\n", 1033}}) {
        SCOPED_TRACE(row.text);
        // One install serves every row; each row replaces the file, and foundFile reads it afresh.
        writeLanguageFile(row.text);
        EXPECT_EQ(foundFile().languageId(), row.languageId);
    }
}

// The file is read when found, not at each lookup: a change shows only once it is found again.
TEST_F(LanguageFileTest, TextsAreThoseReadWhenFound) {
    installAt(install);
    writeLanguageFile("[LNG]\n0=1041\n1=MACRO\n");
    LanguageFile file = foundFile();
    // Neither this rewrite nor the removal below changes what the object returns until find runs
    // again.
    writeLanguageFile("[LNG]\n0=1042\n1=Makro\n");
    EXPECT_EQ(file.lookup(1), u"MACRO");
    EXPECT_EQ(file.languageId(), 1041);
    std::filesystem::remove(install / "UILANG.lng");
    EXPECT_EQ(file.lookup(1), u"MACRO");
    writeLanguageFile("[LNG]\n0=1042\n1=Makro\n");
    // A second find on the same object replaces both the texts and the language id.
    EXPECT_TRUE(file.find());
    EXPECT_EQ(file.lookup(1), u"Makro");
    EXPECT_EQ(file.languageId(), 1042);
}

// Names match without regard to ASCII case or blanks around them, the first one winning; a file
// past the read bound, though found, holds no texts.
TEST_F(LanguageFileTest, NamesMatchAsTheProfileReadsDidAndTheBoundHolds) {
    installAt(install);
    // ' 1 ' counts as key 1, so 'second' is shadowed; the later header naming LNG again adds
    // nothing, which leaves key 2 absent.
    writeLanguageFile("[lng]\n 1 =first\n1=second\n0=1041\n[LNG]\n2=later section\n");
    const LanguageFile file = foundFile();
    EXPECT_EQ(file.lookup(1), u"first");
    EXPECT_EQ(file.lookup(2), std::nullopt);
    EXPECT_EQ(file.languageId(), 1041);
    // Four MiB of padding pushes the file past the read bound while its first lines stay well
    // formed.
    writeLanguageFile("[LNG]\n0=1041\n1=MACRO\n" + std::string(4 * 1024 * 1024, ';'));
    const LanguageFile tooLong = foundFile();
    // find still succeeds, but the object then acts as if there were no file: no texts and the id
    // 1033.
    EXPECT_EQ(tooLong.lookup(1), std::nullopt);
    EXPECT_EQ(tooLong.languageId(), 1033);
}

}  // namespace
}  // namespace suite::test
