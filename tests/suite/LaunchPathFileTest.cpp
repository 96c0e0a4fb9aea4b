/*
 * Checks LaunchPathFile, which keeps one path per profile and slot in a text file, with a
 * [ProfileN] section and a numeric key per slot. A missing file or key reads as a single space,
 * while an empty path that was written reads back empty, and long paths are cut. Values the file
 * cannot hold make write or writeProfile return false and leave the file as it was. Each test gets
 * a fresh temporary folder, and the file sits in a subfolder that the first write has to create.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "suite/LaunchPathFile.h"

namespace suite::test {

using namespace testsupport;
namespace {

class LaunchPathFileTest : public ::testing::Test {
  protected:
    TempFolder temp;
    // The parent folder does not exist yet; the first write creates it.
    std::filesystem::path file = temp / "ZentorVyrel" / "LaunchPath.ini";
    LaunchPathFile store{file};
};

TEST_F(LaunchPathFileTest, MissingFileReadsAsOneSpace) {
    // One space, not an empty string, stands for an absent entry, whatever the profile and slot.
    EXPECT_EQ(store.read(0, 0), u" ");
    EXPECT_EQ(store.read(2, 13), u" ");
}

TEST_F(LaunchPathFileTest, WriteCreatesFolderAndReadsBack) {
    ASSERT_TRUE(store.write(2, 5, u"/usr/bin/game --fullscreen"));
    // The exact bytes fix the format: the section is named by the profile number, the key by the
    // slot, and each line ends in a newline.
    EXPECT_EQ(TempFolder::readBytes(file), "[Profile2]\n5=/usr/bin/game --fullscreen\n");
    EXPECT_EQ(store.read(2, 5), u"/usr/bin/game --fullscreen");
    // The neighbouring slot and profile stay absent, so an entry is addressed by both numbers.
    EXPECT_EQ(store.read(2, 4), u" ");
    EXPECT_EQ(store.read(1, 5), u" ");
}

TEST_F(LaunchPathFileTest, UploadLeavesEmptyValuesForEmptyPaths) {
    // Slots 0, 3 and 13 carry paths and the rest are empty; an empty path must read back empty,
    // not as the one-space absent value.
    const std::u16string paths[14] = {u"/a", u"", u"", u"/d e", u"", u"", u"",
                                      u"",   u"", u"", u"",     u"", u"", u"/n"};
    for (std::size_t slot = 0; slot < 14; ++slot) ASSERT_TRUE(store.write(0, slot, paths[slot]));
    for (std::size_t slot = 0; slot < 14; ++slot) EXPECT_EQ(store.read(0, slot), paths[slot]);

    // A second upload rewrites the same keys instead of adding new ones.
    const auto sizeAfterFirst = std::filesystem::file_size(file);
    for (std::size_t slot = 0; slot < 14; ++slot) ASSERT_TRUE(store.write(0, slot, paths[slot]));
    // Equal size is how the test detects that the keys were rewritten; it holds because the second
    // pass writes the same values.
    EXPECT_EQ(std::filesystem::file_size(file), sizeAfterFirst);
}

TEST_F(LaunchPathFileTest, LongPathCutTo1023Units) {
    const std::u16string longPath(1500, u'x');
    ASSERT_TRUE(store.write(0, 0, longPath));
    // 1500 units are cut to the first 1023 on write, so the read returns exactly that prefix.
    EXPECT_EQ(store.read(0, 0), longPath.substr(0, 1023));
}

// A profile's paths go in at once: a path the file cannot keep, or a file that is a link, and
// none of them is written, so the keys go on starting what they started.
TEST_F(LaunchPathFileTest, ProfilePathsAreWrittenAllOrNone) {
    const std::string before = "[Profile1]\n0=/old/first\n5=/old/sixth\n";
    struct Row {
        const char* what;
        std::u16string sixth;  // slot 5's path; slot 0 gets a new one whatever it is
        bool link;
        bool written;
    };
    for (const Row& row :
         {Row{"plain paths", u"/new/sixth", false, true},
          Row{"a stray byte the file's encoding cannot hold", u"/opt/game\xDC80", false, false},
          Row{"a line break", u"/opt/a\nb", false, false},
          Row{"the file a link", u"/new/sixth", true, false}}) {
        SCOPED_TRACE(row.what);
        // Each row starts from a private folder that holds the same earlier contents, either in
        // the file itself or in a link's target.
        std::filesystem::remove_all(temp / "ZentorVyrel");
        temp.makePrivateFolders(temp / "ZentorVyrel");
        const auto target = temp / "elsewhere.ini";
        TempFolder::writeBytes(row.link ? target : file, before);
        if (row.link) std::filesystem::create_symlink(target, file);
        // Value-initialized, so every slot except 0 and 5 holds an empty path and is written as
        // such when the profile is accepted.
        LaunchPathFile::ProfilePaths paths{};
        paths[0] = u"/new/first";
        paths[5] = row.sixth;

        // The return value alone tells whether the whole profile was stored.
        EXPECT_EQ(store.writeProfile(1, paths), row.written);

        if (row.written) {
            for (std::size_t slot = 0; slot < paths.size(); ++slot)
                EXPECT_EQ(store.read(1, slot), paths[slot]) << slot;
        } else {
            // On refusal the old bytes survive, including slot 0 even though its new path was
            // storable, and a link stays a link rather than becoming a regular file.
            EXPECT_EQ(TempFolder::readBytes(row.link ? target : file), before);
            EXPECT_EQ(std::filesystem::is_symlink(file), row.link);
        }
    }
}

TEST_F(LaunchPathFileTest, UnstorablePathFailsQuietly) {
    // The embedded line break and section header must not reach the file: write returns false and
    // the slot still reads as absent.
    EXPECT_FALSE(store.write(0, 0, u"/a\n[Profile0]"));
    EXPECT_EQ(store.read(0, 0), u" ");
}

}  // namespace
}  // namespace suite::test
