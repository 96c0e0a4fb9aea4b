/*
 * Checks StoreHistory, which keeps copies of the store files that saveStore replaces. The fixture
 * names a shared documents folder in the machine hive, so every save goes to one store file, and
 * it tells model versions apart by their first lighting byte. The tests cover one history entry
 * per real replacement, carrying its cause and time, and no entry when content is unchanged or the
 * old file is not store-sized. They also cover a cap of Kept entries that drops the oldest, and
 * the refusal of a history folder that is a link, open to others or owned by another user, while
 * the save itself still succeeds.
 */
#include "suite/StoreHistory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "RegistryHives.h"
#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "core/TextCodec.h"
#include "platform/posix/AtomicFile.h"
#include "platform/posix/BoundedFile.h"
#include "platform/posix/FileRegistry.h"
#include "suite/ConfigurationFiles.h"

namespace suite::test {

using namespace testsupport;
using namespace platform;
using stormcrest::core::KeyboardModel;
using stormcrest::core::StoreChange;
using Outcome = ConfigurationFiles::Outcome;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The store file of the shared folder, saved through the one place every save goes through.
class StoreHistoryTest : public RegistryHives {
  protected:
    // The shared folder is named in the constructor, so every save in every test lands in
    // storeFile below.
    StoreHistoryTest() {
        EXPECT_TRUE(FileRegistry::writeString(
            Hive::Machine, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
            u"Common Documents", stormcrest::core::TextCodec::toUtf16((temp / "Public").string()),
            CreateKey::Yes));
    }

    // Version n of the model: its first lighting byte is n.
    static KeyboardModel version(int n) {
        KeyboardModel model;
        // Versions differ only in this byte, so each one serializes to different bytes.
        model.lightBytes[0] = static_cast<std::uint8_t>(n);
        return model;
    }
    static Bytes bytesOf(int n) {
        // The expected file bytes for version n, built the same way the store is written, so
        // comparisons need no fixed sample.
        return stormcrest::core::ConfigurationFile::serialize(
            stormcrest::core::ConfigurationMapper::storeImage(version(n)));
    }
    std::filesystem::path storeFile() const {
        return temp / "Public" / "ZentorVyrel" / "KFile.ZN3";
    }
    std::filesystem::path history() const { return temp / "state" / "stormcrest" / "history"; }
    static Bytes read(const std::filesystem::path& file) {
        // Reads at most 1 MiB of the file.
        return BoundedFile::read(file, 1 << 20).bytes;
    }
    // Regular files in a folder and its folders, links not followed.
    static std::size_t filesUnder(const std::filesystem::path& folder) {
        std::error_code error;
        std::size_t count = 0;
        // The error_code form leaves the count at zero when the folder does not exist, as after a
        // refused history.
        for (const auto& item : std::filesystem::recursive_directory_iterator(folder, error)) {
            if (item.is_regular_file() && !item.is_symlink()) ++count;
        }
        return count;
    }
    void save(int n, StoreChange why) {
        // Every save must return Done, whatever happens to the history.
        ASSERT_EQ(ConfigurationFiles::saveStore(version(n), why), Outcome::Done);
    }
};

}  // namespace

TEST_F(StoreHistoryTest, EveryReplacementKeepsTheVersionItReplaces) {
    // The first save creates the store, so there is no earlier version to keep.
    save(0, StoreChange::ReadBack);
    EXPECT_TRUE(StoreHistory::list().entries.empty()) << "there was nothing to replace";
    const StoreChange causes[] = {StoreChange::ReadBack,  StoreChange::Load,
                                  StoreChange::Upload,    StoreChange::Reset,
                                  StoreChange::LightRead, StoreChange::Restore};
    int n = 0;
    for (const StoreChange why : causes) {
        // n counts the saves after the first, so after save n there are n entries and the newest
        // one holds version n-1.
        save(++n, why);
        const auto listing = StoreHistory::list();
        ASSERT_EQ(listing.refusal, "");
        ASSERT_EQ(listing.entries.size(), static_cast<std::size_t>(n));
        const auto& latest = listing.entries.back();
        EXPECT_EQ(latest.replacedBy, why) << n;
        EXPECT_TRUE(StoreHistory::read(latest) == bytesOf(n - 1)) << n;
        EXPECT_TRUE(read(storeFile()) == bytesOf(n)) << n;
        // Only the length of the time text is checked, against a fixed date, time and UTC shape,
        // since its value depends on the clock.
        EXPECT_EQ(latest.time.size(), std::string("2026-12-17 06:03:21 UTC").size());
    }
    // Only the user may look into the folders it made.
    for (const auto& folder : {history(), history().parent_path()}) {
        struct stat info {};
        // lstat, so a link in place of a folder is examined itself rather than followed.
        ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

TEST_F(StoreHistoryTest, KeepsNothingWhenNothingChangesOrTheFileIsNotAStoreItsSize) {
    // Saving the same content twice keeps nothing.
    save(1, StoreChange::ReadBack);
    save(1, StoreChange::ReadBack);
    EXPECT_TRUE(StoreHistory::list().entries.empty());
    Bytes longer = bytesOf(1);
    longer.push_back(0);
    // One extra byte makes the file longer than a store, so replacing it keeps no copy, yet the
    // save still goes ahead.
    ASSERT_TRUE(AtomicFile::replace(storeFile(), longer));
    save(2, StoreChange::Upload);
    EXPECT_TRUE(StoreHistory::list().entries.empty());
    EXPECT_TRUE(read(storeFile()) == bytesOf(2));
}

TEST_F(StoreHistoryTest, TheFiftyFirstDropsTheOldest) {
    // Versions 0 to 51 make 52 saves and 51 replacements; with Kept at 50, the entry holding
    // version 0 is dropped, which leaves versions 1 to 50.
    for (int n = 0; n <= 51; ++n) save(n, StoreChange::Upload);
    const auto entries = StoreHistory::list().entries;
    ASSERT_EQ(entries.size(), StoreHistory::Kept);
    EXPECT_TRUE(StoreHistory::read(entries.front()) == bytesOf(1));
    EXPECT_TRUE(StoreHistory::read(entries.back()) == bytesOf(50));
    std::size_t files = 0;
    // Counting every item in the folder shows that dropped copies are deleted, not just left out
    // of the listing.
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(history()))
        ++files;
    EXPECT_EQ(files, StoreHistory::Kept);
}

// A folder others could write in could hand restore a planted store: it is not used, and the
// save goes on without it.
TEST_F(StoreHistoryTest, AFolderNotTheUsersAloneIsRefusedAndTheSaveStillHappens) {
    const auto elsewhere = temp / "elsewhere";
    struct Row {
        const char* what;
        std::function<void()> make;
        const char* refusal;
    };
    // Each row builds one refused layout and names the refusal text it should produce.
    std::vector<Row> rows = {
        {"a link",
         [&] {
             // The parent is made owner-only below, so only the link at the history path can cause
             // the refusal.
             temp.makePrivateFolders(elsewhere);
             std::filesystem::create_directories(history().parent_path());
             ::chmod(history().parent_path().c_str(), 0700);
             std::filesystem::create_directory_symlink(elsewhere, history());
         },
         "is a symbolic link"},
        {"a program folder that is a link",
         [&] {
             // Here the folder above history is the link, pointing at a private folder that
             // already holds a history subfolder.
             temp.makePrivateFolders(elsewhere / "history");
             std::filesystem::create_directories(history().parent_path().parent_path());
             std::filesystem::create_directory_symlink(elsewhere, history().parent_path());
         },
         "is a symbolic link"},
        {"open to others",
         [&] {
             // The parent is made owner-only and history itself mode 0777.
             std::filesystem::create_directories(history());
             ::chmod(history().parent_path().c_str(), 0700);
             ::chmod(history().c_str(), 0777);
         },
         "can be entered by other users"},
    };
    // Only the superuser can give a folder to another user.
    if (::geteuid() == 0) {
        rows.push_back({"another user's",
                        [&] {
                            std::filesystem::create_directories(history());
                            ::chmod(history().parent_path().c_str(), 0700);
                            ::chmod(history().c_str(), 0700);
                            // Hands the folder to a different owner id while it keeps mode 0700.
                            ASSERT_EQ(::chown(history().c_str(), 4242, 4242), 0);
                        },
                        "belongs to another user"});
    }
    int n = 0;
    for (const Row& row : rows) {
        // This save ensures a store exists, so the next save has a file to replace and would
        // create an entry.
        save(++n, StoreChange::ReadBack);
        // Clearing after that save leaves the row's layout as the only history there is.
        std::filesystem::remove_all(temp / "state");
        std::filesystem::remove_all(elsewhere);
        row.make();

        // This save replaces a store, which would normally record an entry, yet it must still
        // return Done.
        save(++n, StoreChange::Upload);

        EXPECT_TRUE(read(storeFile()) == bytesOf(n)) << row.what;
        const auto listing = StoreHistory::list();
        EXPECT_TRUE(listing.entries.empty()) << row.what;
        EXPECT_NE(listing.refusal.find(row.refusal), std::string::npos)
            << row.what << ": " << listing.refusal;
        // No regular file appeared in the state tree or behind the link.
        EXPECT_EQ(filesUnder(temp / "state") + filesUnder(elsewhere), 0u) << row.what;
    }
}

}  // namespace suite::test
