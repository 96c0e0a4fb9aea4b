/*
 * Checks that a MachineHiveRecord written into the machine hive set up by the RegistryHives
 * fixture reads back through the suite's path, version and folder lookups. write() gives nothing
 * on success and a message on refusal, so ASSERT_FALSE marks success. The refusal cases rewrite
 * the same hive bytes before each attempt and compare the bytes afterwards, which shows that
 * nothing was written. A record may leave the documents folder out. In that case a folder already
 * named in the hive must survive, and none may be added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "RegistryHives.h"
#include "Utf16LeBytes.h"
#include "packaging/MachineHiveRecord.h"
#include "suite/InstallPaths.h"
#include "suite/SharedFolder.h"

namespace packaging {

using namespace testsupport;
namespace {

using testsupport::TempFolder;

class MachineHiveRecordTest : public testsupport::RegistryHives {
  protected:
    // Every refusal case below changes one part of this shape: an absolute installation folder
    // ending in '/', an absolute documents folder, and a short non-empty version.
    static MachineHiveRecord goodRecord() {
        return {"/usr/share/stormcrest/", "/home/ada/.local/share/stormcrest", "1.2.3"};
    }
};

TEST_F(MachineHiveRecordTest, ProgramsReadBackWhatWasRecorded) {
    ASSERT_FALSE(goodRecord().write());
    EXPECT_EQ(suite::InstallPaths::stormcrestAppPath(), u"/usr/share/stormcrest/");
    EXPECT_EQ(suite::InstallPaths::displayVersion(), u"1.2.3");
    // The store file is derived from the recorded documents folder: that folder with a fixed
    // subfolder and file name appended.
    EXPECT_EQ(suite::SharedFolder::storeFile(),
              "/home/ada/.local/share/stormcrest/ZentorVyrel/KFile.ZN3");
}

TEST_F(MachineHiveRecordTest, ValuesTheProgramsCouldNotUseAreRefusedBeforeAnyWrite) {
    struct BadCase {
        const char* what;
        MachineHiveRecord record;
    };
    // The lengths pair with the next test. A documents folder of 512 units (a slash plus 511) and
    // a 24-unit version are refused, while 511 and 23 are taken.
    const BadCase cases[] = {
        {"installation folder without its trailing '/'",
         {"/usr/share/stormcrest", "/home/ada/docs", "1.2.3"}},
        {"relative installation folder", {"share/stormcrest/", "/home/ada/docs", "1.2.3"}},
        {"relative documents folder", {"/usr/share/stormcrest/", "docs", "1.2.3"}},
        {"documents folder the programs would cut at 511 units",
         {"/usr/share/stormcrest/", "/" + std::string(511, 'd'), "1.2.3"}},
        {"version the programs would cut at 23 units",
         {"/usr/share/stormcrest/", "/home/ada/docs", std::string(24, '9')}},
        {"empty version", {"/usr/share/stormcrest/", "/home/ada/docs", ""}},
        {"line break in the documents folder", {"/usr/share/stormcrest/", "/home/a\nb", "1.2.3"}},
    };
    // This prior AppPath value must still be there byte for byte after each refused write.
    const std::string existing = "[SOFTWARE\\Stormcrest]\nAppPath=sz:/opt/old/\n";
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        // Each case starts from the same bytes, so the comparison after the call catches any
        // write, even a partial one.
        writeMachineHive(existing);
        // A refusal yields a message, so the result tests true.
        EXPECT_TRUE(testCase.record.write());
        EXPECT_EQ(TempFolder::readBytes(machineFile()), existing);
    }
}

TEST_F(MachineHiveRecordTest, LongestValuesTheProgramsReadWholeAreTaken) {
    // 1 + 510 = 511 units for the folder and 23 for the version: the largest values the refusal
    // cases allow.
    const MachineHiveRecord record{"/usr/share/stormcrest/", "/" + std::string(510, 'd'),
                                   std::string(23, '9')};
    ASSERT_FALSE(record.write());
    EXPECT_EQ(suite::SharedFolder::documents(), "/" + std::string(510, 'd'));
    EXPECT_EQ(suite::InstallPaths::displayVersion(), std::u16string(23, u'9'));
}

// A package's hive names no user's folder; the one an admin set in it survives an upgrade.
TEST_F(MachineHiveRecordTest, RecordWithoutDocumentsKeepsTheFolderAlreadyNamed) {
    const std::string header = "; machine settings\n";
    const std::string adminsChoice =
        "[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\n"
        "Common Documents=sz:/home/ada/docs\n";
    struct Case {
        const char* what;
        std::string before;
        std::optional<std::filesystem::path> documents;
    };
    const Case cases[] = {
        {"fresh hive", header, std::nullopt},
        {"hive the admin pointed at a folder", header + adminsChoice, "/home/ada/docs"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        writeMachineHive(testCase.before);
        const MachineHiveRecord record{"/usr/share/stormcrest/", std::nullopt, "1.2.3"};
        ASSERT_FALSE(record.write());
        EXPECT_EQ(suite::InstallPaths::stormcrestAppPath(), u"/usr/share/stormcrest/");
        EXPECT_EQ(suite::InstallPaths::displayVersion(), u"1.2.3");
        // Named by none, each user's own data folder stands in.
        const std::string hive = TempFolder::readBytes(machineFile());
        // The documents value appears in the file only when the admin had set one; a record with
        // no documents folder never adds it.
        EXPECT_EQ(hive.find("Common Documents=") != std::string::npos,
                  testCase.documents.has_value());
        if (testCase.documents) {
            EXPECT_EQ(suite::SharedFolder::documents(), testCase.documents);
        }
        // The earlier hive text stays intact at the start of the file, so the record's values are
        // placed after it.
        EXPECT_TRUE(hive.starts_with(testCase.before));
    }
}

// The hive here ends with one extra byte after whole UTF-16 units. write() must report the
// problem, name the hive file in its message and leave the bytes as they were.
TEST_F(MachineHiveRecordTest, HiveThatCannotBeRewrittenIsKeptAndNamed) {
    // A dangling odd byte after UTF-16 text belongs to no line a rewrite could keep.
    const std::string unkeepable = utf16LeFile(u"[Software\\Vyrel]\nName=sz:x\n") + "\x41";
    writeMachineHive(unkeepable);
    const auto problem = goodRecord().write();
    ASSERT_TRUE(problem);
    // The message must carry the hive's path so the file needing repair can be found; on failure
    // the message is printed.
    EXPECT_NE(problem->find(machineFile().string()), std::string::npos) << *problem;
    EXPECT_EQ(TempFolder::readBytes(machineFile()), unkeepable);
}

}  // namespace
}  // namespace packaging
