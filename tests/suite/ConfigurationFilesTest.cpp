#include <gtest/gtest.h>

#include "RegistryHives.h"
#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "core/TextCodec.h"
#include "platform/posix/AtomicFile.h"
#include "platform/posix/FileRegistry.h"
#include "suite/ConfigurationFiles.h"
#include "suite/LaunchPathFile.h"

namespace suite::test {

using namespace testsupport;
using namespace platform;
namespace {

using stormcrest::core::KeyboardModel;
using Outcome = ConfigurationFiles::Outcome;

// Everything of a profile that the files keep (launch codes are not kept).
void expectSameKeys(const stormcrest::core::TProfile& actual,
                    const stormcrest::core::TProfile& expected) {
    for (std::size_t s = 0; s < actual.keys.size(); ++s) {
        EXPECT_EQ(actual.keys[s].keyRecord, expected.keys[s].keyRecord) << s;
        EXPECT_EQ(actual.keys[s].name, expected.keys[s].name) << s;
        EXPECT_EQ(actual.keys[s].functionCode, expected.keys[s].functionCode) << s;
        EXPECT_EQ(actual.keys[s].launchPath, expected.keys[s].launchPath) << s;
    }
}

class ConfigurationFilesTest : public RegistryHives {
  protected:
    ConfigurationFilesTest() {
        model.setLaunchCodes();
        model.assignFunction({0, 0}, 11);
        model.slot({0, 0}).launchPath.assign(u"/usr/games/racer");
        model.assignFunction({1, 5}, 4);
        model.bindings[3] = 57;
        model.lightBytes[0] = 200;
    }

    void setDocuments() {
        ASSERT_TRUE(FileRegistry::writeString(
            Hive::Machine, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
            u"Common Documents", stormcrest::core::TextCodec::toUtf16(documents().string()),
            CreateKey::Yes));
    }
    std::filesystem::path documents() const { return temp / "Public"; }
    std::filesystem::path storeFile() const { return documents() / "ZentorVyrel" / "KFile.ZN3"; }

    KeyboardModel model;
};

// Neither a folder the machine names nor a home to keep one in.
TEST_F(ConfigurationFilesTest, WithoutSharedFolderNothingIsReadOrWritten) {
    environment.set("XDG_DATA_HOME", std::nullopt);
    environment.set("HOME", std::nullopt);
    KeyboardModel loaded;
    EXPECT_EQ(ConfigurationFiles::saveStore(model, stormcrest::core::StoreChange::ReadBack),
              Outcome::NoSharedFolder);
    EXPECT_EQ(ConfigurationFiles::loadStore(loaded), Outcome::NoSharedFolder);
    EXPECT_EQ(loaded.config, KeyboardModel{}.config);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

TEST_F(ConfigurationFilesTest, StoreSavesAndLoadsWithItsLaunchPaths) {
    setDocuments();
    ASSERT_EQ(ConfigurationFiles::saveStore(model, stormcrest::core::StoreChange::ReadBack),
              Outcome::Done);
    EXPECT_EQ(std::filesystem::file_size(storeFile()), 116948u);

    KeyboardModel loaded;
    loaded.setLaunchCodes();
    ASSERT_EQ(ConfigurationFiles::loadStore(loaded), Outcome::Done);
    for (std::size_t p = 0; p < stormcrest::core::ProfileCount; ++p) {
        expectSameKeys(loaded.config.profiles[p], model.config.profiles[p]);
    }
    EXPECT_EQ(loaded.bindings, model.bindings);
    EXPECT_EQ(loaded.lightBytes, model.lightBytes);
    EXPECT_EQ(LaunchPathFile(documents() / "ZentorVyrel" / "LaunchPath.ini").read(0, 0),
              u"/usr/games/racer");
}

TEST_F(ConfigurationFilesTest, UnusableStoreLeavesModelAndFileAsTheyWere) {
    setDocuments();
    temp.makePrivateFolders(storeFile().parent_path());
    struct Row {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Outcome outcome;
    };
    auto good = stormcrest::core::ConfigurationFile::serialize(
        stormcrest::core::ConfigurationMapper::storeImage(model));
    auto half = good;
    half.resize(good.size() / 2);
    auto foreign = good;
    foreign[6] = '1';
    auto longer = good;
    longer.resize(good.size() + 100, 0x42);
    for (const Row& row :
         {Row{"half written", half, Outcome::TooShort}, Row{"longer", longer, Outcome::TooLong},
          Row{"foreign header", foreign, Outcome::WrongHeader}}) {
        ASSERT_TRUE(AtomicFile::replace(storeFile(), row.bytes));
        KeyboardModel loaded;
        EXPECT_EQ(ConfigurationFiles::loadStore(loaded), row.outcome) << row.what;
        EXPECT_EQ(loaded.config, KeyboardModel{}.config) << row.what;
        EXPECT_EQ(TempFolder::readBytes(storeFile()),
                  std::string(row.bytes.begin(), row.bytes.end()))
            << row.what;
    }
    std::filesystem::remove(storeFile());
    KeyboardModel loaded;
    EXPECT_EQ(ConfigurationFiles::loadStore(loaded), Outcome::NoFile);
}

TEST_F(ConfigurationFilesTest, UnreadableStoreIsKeptAsideNeverOverAnEarlierOne) {
    setDocuments();
    temp.makePrivateFolders(storeFile().parent_path());
    EXPECT_FALSE(ConfigurationFiles::keepStoreAside()) << "nothing there";

    // Two within the same second get names of their own.
    std::vector<std::pair<std::filesystem::path, std::string>> kept;
    for (const std::string& bytes : {std::string(100000, 'a'), std::string(116948 + 7, 'b')}) {
        TempFolder::writeBytes(storeFile(), bytes);
        const auto aside = ConfigurationFiles::keepStoreAside();
        ASSERT_TRUE(aside);
        EXPECT_EQ(aside->parent_path(), storeFile().parent_path());
        EXPECT_TRUE(aside->filename().string().starts_with("KFile.ZN3.damaged-")) << *aside;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(storeFile())));
        kept.emplace_back(*aside, bytes);
    }
    EXPECT_NE(kept[0].first, kept[1].first);
    for (const auto& [aside, bytes] : kept) EXPECT_EQ(TempFolder::readBytes(aside), bytes);

    // A link moves as a link; what it points at stays where it is, as it was.
    const auto target = temp / "elsewhere.ZN3";
    TempFolder::writeBytes(target, "short");
    std::filesystem::create_symlink(target, storeFile());
    const auto aside = ConfigurationFiles::keepStoreAside();
    ASSERT_TRUE(aside);
    EXPECT_TRUE(std::filesystem::is_symlink(*aside));
    EXPECT_EQ(std::filesystem::read_symlink(*aside), target);
    EXPECT_EQ(TempFolder::readBytes(target), "short");
}

TEST_F(ConfigurationFilesTest, StoreIsReplaceableUnlessALinkOrAFolderIsInTheWay) {
    setDocuments();
    EXPECT_TRUE(ConfigurationFiles::storeReplaceable()) << "no folder yet: the save makes it";
    temp.makePrivateFolders(storeFile().parent_path());
    EXPECT_TRUE(ConfigurationFiles::storeReplaceable()) << "no file yet";
    ASSERT_EQ(ConfigurationFiles::saveStore(model, stormcrest::core::StoreChange::ReadBack),
              Outcome::Done);
    EXPECT_TRUE(ConfigurationFiles::storeReplaceable()) << "a file of its own";
    std::filesystem::remove(storeFile());
    std::filesystem::create_symlink(temp / "elsewhere.ZN3", storeFile());
    EXPECT_FALSE(ConfigurationFiles::storeReplaceable()) << "a link";
    std::filesystem::remove(storeFile());
    std::filesystem::create_directory(storeFile());
    EXPECT_FALSE(ConfigurationFiles::storeReplaceable()) << "a folder";
}

TEST_F(ConfigurationFilesTest, SaveThatCannotReplaceTheFileSaysSo) {
    setDocuments();
    // A folder where the file should be: the rename cannot replace it.
    temp.makePrivateFolders(storeFile() / "blocker");
    EXPECT_EQ(ConfigurationFiles::saveStore(model, stormcrest::core::StoreChange::ReadBack),
              Outcome::CannotWrite);
    EXPECT_TRUE(std::filesystem::is_directory(storeFile() / "blocker"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(storeFile().parent_path()),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
}

TEST_F(ConfigurationFilesTest, ProfileExportsAndImportsIntoAnotherProfile) {
    const auto file = temp / "mine.ZN3";
    ASSERT_EQ(ConfigurationFiles::exportProfile(model, 1, file), Outcome::Done);
    EXPECT_EQ(std::filesystem::file_size(file), 23620u);

    KeyboardModel other;
    ASSERT_EQ(ConfigurationFiles::importProfile(other, 4, file), Outcome::Done);
    expectSameKeys(other.config.profiles[4], model.config.profiles[1]);
    EXPECT_TRUE(other.launchPathsFromFile);

    EXPECT_EQ(ConfigurationFiles::importProfile(other, 4, temp / "missing.ZN3"),
              Outcome::CannotRead);
    EXPECT_EQ(ConfigurationFiles::exportProfile(model, 1, ""), Outcome::CannotWrite);
}

TEST_F(ConfigurationFilesTest, MacroWritesAndReads) {
    const auto file = temp / "combo.T1M";
    ASSERT_EQ(ConfigurationFiles::writeMacro(file, model.slot({1, 5})), Outcome::Done);
    const auto image = ConfigurationFiles::readMacro(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->record, model.slot({1, 5}).keyRecord);
    EXPECT_EQ(image->name.view(), u"PASTE");
    EXPECT_FALSE(ConfigurationFiles::readMacro(temp / "none.T1M"));
    EXPECT_EQ(ConfigurationFiles::writeMacro("", model.slot({0, 0})), Outcome::CannotWrite);
}

}  // namespace
}  // namespace suite::test
