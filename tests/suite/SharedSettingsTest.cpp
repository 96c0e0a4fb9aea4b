/*
 * Checks where the shared settings live and the checks placed around them. SharedFolder takes the
 * documents folder from the machine hive's Common Documents value, or else from the user's data
 * folder, and derives the program folder and its store and launch-path files from it. ensureFolder
 * creates that program folder. The path queries, saveStore and LaunchPathFile writes must all
 * refuse folders or files that are links or that other users can write. The last tests cover
 * ApFlag, whose user-hive key only writeCreatingKey creates, and InstallPaths, which reads install
 * values and cuts them to fixed lengths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "RegistryHives.h"
#include "core/KeyboardModel.h"
#include "core/TextCodec.h"
#include "platform/posix/FileRegistry.h"
#include "shared/BuildSettings.h"
#include "suite/ApFlag.h"
#include "suite/ConfigurationFiles.h"
#include "suite/InstallPaths.h"
#include "suite/LaunchPathFile.h"
#include "suite/SharedFolder.h"

namespace suite::test {

using namespace testsupport;
using namespace platform;
namespace {

// The key whose Common Documents value names the shared documents folder; a test also puts another
// value in it to show that only this one counts.
constexpr std::u16string_view ShellFolders =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class SharedFolderTest : public RegistryHives {
  protected:
    // Creates the key when it is absent, so a test can name the folder without preparing the hive
    // first.
    void setDocuments(std::u16string_view folder) {
        ASSERT_TRUE(FileRegistry::writeString(Hive::Machine, ShellFolders, u"Common Documents",
                                              folder, CreateKey::Yes));
    }
};

// Where the machine hive names no documents folder (the package's names none), the user's own
// data folder stands in; with no absolute data or home folder there is none.
struct UnnamedDocuments {
    // Becomes the instantiated test's name through the lambda at the end of the instantiation.
    const char* name;
    std::optional<std::u16string> personal;  // another value in the key
    std::optional<std::u16string> common;    // "Common Documents" itself
    std::optional<std::string> dataHome;     // relative to the test's folder when not absolute
    std::optional<std::string> home;
    std::optional<std::string> expected;  // relative to the test's folder
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const UnnamedDocuments& c, std::ostream* out) {
    *out << c.name;
}

class UnnamedSharedFolder : public SharedFolderTest,
                            public ::testing::WithParamInterface<UnnamedDocuments> {
  protected:
    // A leading '+' marks a name to place under the test's folder; other values, including none
    // and empty, pass through unchanged, so relative and empty settings can be tested too.
    std::optional<std::string> inTemp(const std::optional<std::string>& name) const {
        if (!name || name->empty() || name->front() != '+') return name;
        return (temp / name->substr(1)).string();
    }
};

TEST_P(UnnamedSharedFolder, FallsBackToTheUsersDataFolder) {
    const auto& c = GetParam();
    // The Personal value goes into the same key, showing that it does not name the documents
    // folder.
    if (c.personal) {
        ASSERT_TRUE(FileRegistry::writeString(Hive::Machine, ShellFolders, u"Personal", *c.personal,
                                              CreateKey::Yes));
    }
    if (c.common) setDocuments(*c.common);
    // Per the rows, an absolute XDG_DATA_HOME is used first, then HOME/.local/share when HOME is
    // absolute; with neither absolute there is no folder.
    environment.set("XDG_DATA_HOME", inTemp(c.dataHome));
    environment.set("HOME", inTemp(c.home));

    // With no folder, every query is empty and nothing may be created anywhere under the test
    // folder.
    if (!c.expected) {
        EXPECT_FALSE(SharedFolder::documents());
        EXPECT_FALSE(SharedFolder::storeFile());
        EXPECT_FALSE(SharedFolder::launchPathFile());
        EXPECT_FALSE(SharedFolder::ensureFolder());
        EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
        return;
    }
    // Per the rows, the fallback adds one program-named folder under XDG_DATA_HOME or under
    // HOME/.local/share.
    const auto documents = temp / *c.expected;
    EXPECT_EQ(SharedFolder::documents(), documents);
    EXPECT_EQ(SharedFolder::storeFile(), documents / "ZentorVyrel" / "KFile.ZN3");
    EXPECT_EQ(SharedFolder::launchPathFile(), documents / "ZentorVyrel" / "LaunchPath.ini");
    // A fresh account has no data folder yet: it and the folders above are made, ours alone.
    ASSERT_TRUE(SharedFolder::ensureFolder());
    // Walks up from the program folder to the test folder, so every folder that ensureFolder made,
    // not only the last, is checked to be owner-only.
    for (auto folder = documents / "ZentorVyrel"; folder != temp.path();
         folder = folder.parent_path()) {
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
            << folder;
    }
    // A save straight afterwards shows that folders made this way are accepted for the store.
    EXPECT_EQ(ConfigurationFiles::saveStore(stormcrest::core::KeyboardModel{},
                                            stormcrest::core::StoreChange::ReadBack),
              ConfigurationFiles::Outcome::Done);
    EXPECT_TRUE(std::filesystem::is_regular_file(documents / "ZentorVyrel" / "KFile.ZN3"));
}

// Rows give, in order: personal, common, data home, home and expected, with '+' names under the
// test folder. The last row shows that a relative HOME is refused just like a missing one when the
// data home is relative too.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnnamedSharedFolder,
    ::testing::Values(
        UnnamedDocuments{"noKey", {}, {}, "+data", "+home", "data/stormcrest"},
        UnnamedDocuments{"otherValueOnly", u"/x", {}, "+data", "+home", "data/stormcrest"},
        UnnamedDocuments{"emptyValue", {}, u"", "+data", "+home", "data/stormcrest"},
        UnnamedDocuments{"noDataHome", {}, {}, {}, "+home", "home/.local/share/stormcrest"},
        UnnamedDocuments{"emptyDataHome", {}, {}, "", "+home", "home/.local/share/stormcrest"},
        UnnamedDocuments{
            "relativeDataHome", {}, {}, "data", "+home", "home/.local/share/stormcrest"},
        UnnamedDocuments{"noHomeEither", {}, {}, {}, {}, {}},
        UnnamedDocuments{"relativeHome", {}, {}, "data", "home", {}}),
    [](const auto& param) { return std::string(param.param.name); });

// The first file written there may be the launch-path file (stormctl upload writes no store):
// the folders it makes are the user's alone, so the store can follow.
TEST_F(SharedFolderTest, ALaunchPathWrittenFirstLeavesTheFolderTrusted) {
    // Two passes share one fixture: first the hive names nothing and the data folder is used, then
    // the hive names a folder.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named by the machine hive" : "the user's data folder");
        const auto documents = named ? temp / "srv" / "docs" : temp / "data" / "stormcrest";
        if (named) setDocuments(stormcrest::core::TextCodec::toUtf16(documents.string()));
        // The launch-path write comes with no ensureFolder call before it, so any folder it needs
        // is made by the write itself.
        ASSERT_TRUE(LaunchPathFile(*SharedFolder::launchPathFile()).write(0, 0, u"/usr/bin/x"));
        for (auto folder = documents / "ZentorVyrel"; folder != temp.path();
             folder = folder.parent_path()) {
            EXPECT_EQ(std::filesystem::status(folder).permissions(),
                      std::filesystem::perms::owner_all)
                << folder;
        }
        // programFolder answers after the write, so the folders that write made pass the same
        // checks the store relies on.
        EXPECT_EQ(SharedFolder::programFolder(), documents / "ZentorVyrel");
        EXPECT_EQ(ConfigurationFiles::saveStore(stormcrest::core::KeyboardModel{},
                                                stormcrest::core::StoreChange::ReadBack),
                  ConfigurationFiles::Outcome::Done);
    }
}

// A folder the machine hive names is used as it is: the folders above it are never made.
TEST_F(SharedFolderTest, NamedFolderNeedsItsParent) {
    // A data home is set so that its folder would appear if the fallback were used; it must not
    // appear.
    environment.set("XDG_DATA_HOME", (temp / "data").string());
    setDocuments(stormcrest::core::TextCodec::toUtf16((temp / "srv" / "docs").string()));
    // The named folder's parent is missing and ensureFolder does not create it, so the call fails.
    EXPECT_FALSE(SharedFolder::ensureFolder());
    EXPECT_FALSE(std::filesystem::exists(temp / "srv"));
    EXPECT_FALSE(std::filesystem::exists(temp / "data"));
}

TEST_F(SharedFolderTest, FilesLiveInTheProgramFolder) {
    const auto documents = temp / "Public Documents";
    // The folder name contains a space, which must survive the UTF-16 conversion and the path
    // derivation unchanged.
    setDocuments(stormcrest::core::TextCodec::toUtf16(documents.string()));
    EXPECT_EQ(SharedFolder::documents(), documents);
    EXPECT_EQ(SharedFolder::programFolder(), documents / "ZentorVyrel");
    EXPECT_EQ(SharedFolder::storeFile(), documents / "ZentorVyrel" / "KFile.ZN3");
    EXPECT_EQ(SharedFolder::launchPathFile(), documents / "ZentorVyrel" / "LaunchPath.ini");

    // Calling ensureFolder again on an existing folder still succeeds.
    EXPECT_TRUE(SharedFolder::ensureFolder());
    EXPECT_TRUE(std::filesystem::is_directory(documents / "ZentorVyrel"));
    EXPECT_TRUE(SharedFolder::ensureFolder());
}

TEST_F(SharedFolderTest, EnsureFolderReportsFailure) {
    // A regular file where the documents folder should be makes ensureFolder fail instead of being
    // treated as a folder.
    TempFolder::writeBytes(temp / "file", "not a folder");
    setDocuments(stormcrest::core::TextCodec::toUtf16((temp / "file").string()));
    EXPECT_FALSE(SharedFolder::ensureFolder());
}

// A folder another user could write to (or a link to one) could plant the store or the programs
// our launch keys start: it is not used, and nothing is created or written through it.
struct UntrustedFolder {
    const char* name;
    // Builds the refused layout from the documents path and a private folder that a link may point
    // to.
    std::function<void(const std::filesystem::path& documents,
                       const std::filesystem::path& elsewhere)>
        make;
};

class UntrustedSharedFolder : public SharedFolderTest,
                              public ::testing::WithParamInterface<UntrustedFolder> {};

TEST_P(UntrustedSharedFolder, IsNotUsed) {
    const auto documents = temp / "docs";
    const auto elsewhere = temp / "elsewhere";
    // elsewhere is private, so only the link itself, not its target, can be the reason the layout
    // is refused.
    temp.makePrivateFolders(elsewhere);
    setDocuments(stormcrest::core::TextCodec::toUtf16(documents.string()));
    GetParam().make(documents, elsewhere);

    // The path queries themselves come back empty, so the check happens before anything is
    // created.
    EXPECT_FALSE(SharedFolder::programFolder());
    EXPECT_FALSE(SharedFolder::storeFile());
    EXPECT_FALSE(SharedFolder::ensureFolder());
    // saveStore reports NoSharedFolder rather than a write failure, since no usable folder was
    // found.
    EXPECT_EQ(ConfigurationFiles::saveStore(stormcrest::core::KeyboardModel{},
                                            stormcrest::core::StoreChange::ReadBack),
              ConfigurationFiles::Outcome::NoSharedFolder);
    // Nothing reached the link target, so nothing was written through the link.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UntrustedSharedFolder,
    ::testing::Values(
        UntrustedFolder{"documentsIsALink",
                        [](const auto& documents, const auto& elsewhere) {
                            // The documents folder itself is a link to the private folder.
                            std::filesystem::create_directory_symlink(elsewhere, documents);
                        }},
        UntrustedFolder{"documentsOpenToOthers",
                        [](const auto& documents, const auto&) {
                            std::filesystem::create_directory(documents);
                            // perms::all gives write access to group and others.
                            std::filesystem::permissions(documents, std::filesystem::perms::all);
                        }},
        UntrustedFolder{
            "programFolderIsALink",
            [](const auto& documents, const auto& elsewhere) {
                std::filesystem::create_directory(documents);
                // The documents folder is owner-only here, so only the program-folder link can be
                // the reason for refusal.
                std::filesystem::permissions(documents, std::filesystem::perms::owner_all);
                std::filesystem::create_directory_symlink(elsewhere, documents / "ZentorVyrel");
            }},
        UntrustedFolder{"programFolderOpenToOthers",
                        [](const auto& documents, const auto&) {
                            std::filesystem::create_directories(documents / "ZentorVyrel");
                            // Again the parent is owner-only, which isolates the open program
                            // folder as the cause.
                            std::filesystem::permissions(documents,
                                                         std::filesystem::perms::owner_all);
                            std::filesystem::permissions(documents / "ZentorVyrel",
                                                         std::filesystem::perms::all);
                        }}),
    [](const auto& param) { return std::string(param.param.name); });

// Links in the program folder: a store or launch-path file linked to a shell start-up file must
// not gain a configuration.
TEST_F(SharedFolderTest, FilesLinkedElsewhereAreNotWrittenThrough) {
    const auto documents = temp / "docs";
    setDocuments(stormcrest::core::TextCodec::toUtf16(documents.string()));
    // ensureFolder makes the real program folder first, so the links can be placed inside it.
    ASSERT_TRUE(SharedFolder::ensureFolder());
    const auto startUpFile = temp / "profile.sh";
    TempFolder::writeBytes(startUpFile, "export A=1\n");
    std::filesystem::create_symlink(startUpFile, *SharedFolder::storeFile());
    std::filesystem::create_symlink(startUpFile, *SharedFolder::launchPathFile());

    // Here the folder passes but the store file is a link, so the outcome is CannotWrite, not
    // NoSharedFolder.
    EXPECT_EQ(ConfigurationFiles::saveStore(stormcrest::core::KeyboardModel{},
                                            stormcrest::core::StoreChange::ReadBack),
              ConfigurationFiles::Outcome::CannotWrite);
    EXPECT_FALSE(LaunchPathFile(*SharedFolder::launchPathFile()).write(0, 1, u"/usr/bin/xterm"));
    // The link target keeps its bytes, and the store path is still a link rather than a replaced
    // file.
    EXPECT_EQ(TempFolder::readBytes(startUpFile), "export A=1\n");
    EXPECT_TRUE(std::filesystem::is_symlink(*SharedFolder::storeFile()));
}

// Shares the hive set-up; ApFlag keeps a number in the user hive.
class ApFlagTest : public RegistryHives {};

TEST_F(ApFlagTest, ConfigurationProgramNeverCreatesTheKey) {
    // With no key present, the value reads as 0.
    EXPECT_EQ(ApFlag::read(), 0u);
    // writeIfKeyExists fails rather than creating the key, and the key is confirmed absent
    // afterwards.
    EXPECT_FALSE(ApFlag::writeIfKeyExists(1));
    EXPECT_FALSE(FileRegistry::keyExists(Hive::User, u"Software\\Vyrel"));
    EXPECT_EQ(ApFlag::read(), 0u);
}

TEST_F(ApFlagTest, TrayCompanionCreatesTheKeyThenBothWrite) {
    // Once writeCreatingKey has made the key, writeIfKeyExists succeeds as well.
    ASSERT_TRUE(ApFlag::writeCreatingKey(1));
    EXPECT_EQ(ApFlag::read(), 1u);
    ASSERT_TRUE(ApFlag::writeIfKeyExists(2));
    EXPECT_EQ(ApFlag::read(), 2u);
}

TEST_F(ApFlagTest, KeyWithoutValueReadsZero) {
    // A key that exists without the value reads as 0, and writeIfKeyExists then fills the value
    // in.
    ASSERT_TRUE(FileRegistry::createKey(Hive::User, u"SOFTWARE\\VYREL"));
    EXPECT_EQ(ApFlag::read(), 0u);
    EXPECT_TRUE(ApFlag::writeIfKeyExists(3));
    EXPECT_EQ(ApFlag::read(), 3u);
}

class InstallPathsTest : public RegistryHives {};

TEST_F(InstallPathsTest, MissingValuesAreNullopt) {
    // With empty hives, each reader returns nullopt rather than an empty string.
    EXPECT_FALSE(InstallPaths::stormcrestAppPath());
    EXPECT_FALSE(InstallPaths::zentorAppPath());
    EXPECT_FALSE(InstallPaths::displayVersion());
}

TEST_F(InstallPathsTest, ValuesReadAndCutToTheirBuffers) {
    const std::u16string longPath(600, u'p');
    // The uninstall key name is built from the build's own identifier, converted to UTF-16.
    const std::u16string uninstallKey =
        u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
        stormcrest::core::TextCodec::toUtf16(shared::UninstallKeyId);
    ASSERT_TRUE(FileRegistry::writeString(Hive::Machine, u"SOFTWARE\\Stormcrest", u"AppPath",
                                          u"/opt/stormcrest", CreateKey::Yes));
    // A 600-unit path comes back cut to its first 511 units.
    ASSERT_TRUE(FileRegistry::writeString(Hive::Machine, u"SOFTWARE\\Zentor Game Key", u"AppPath",
                                          longPath, CreateKey::Yes));
    ASSERT_TRUE(FileRegistry::writeString(Hive::Machine, uninstallKey, u"DisplayVersion",
                                          u"1.2.3.4567890123456789012345", CreateKey::Yes));
    EXPECT_EQ(InstallPaths::stormcrestAppPath(), u"/opt/stormcrest");
    EXPECT_EQ(InstallPaths::zentorAppPath(), longPath.substr(0, 511));
    // The version is cut to 23 units: '1.2.3.' and then the first 17 digits.
    EXPECT_EQ(InstallPaths::displayVersion(), u"1.2.3.45678901234567890");
}

}  // namespace
}  // namespace suite::test
