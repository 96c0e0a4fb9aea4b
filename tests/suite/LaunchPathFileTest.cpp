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
    std::filesystem::path file = temp / "ZentorVyrel" / "LaunchPath.ini";
    LaunchPathFile store{file};
};

TEST_F(LaunchPathFileTest, MissingFileReadsAsOneSpace) {
    EXPECT_EQ(store.read(0, 0), u" ");
    EXPECT_EQ(store.read(2, 13), u" ");
}

TEST_F(LaunchPathFileTest, WriteCreatesFolderAndReadsBack) {
    ASSERT_TRUE(store.write(2, 5, u"/usr/bin/game --fullscreen"));
    EXPECT_EQ(TempFolder::readBytes(file), "[Profile2]\n5=/usr/bin/game --fullscreen\n");
    EXPECT_EQ(store.read(2, 5), u"/usr/bin/game --fullscreen");
    EXPECT_EQ(store.read(2, 4), u" ");
    EXPECT_EQ(store.read(1, 5), u" ");
}

TEST_F(LaunchPathFileTest, UploadLeavesEmptyValuesForEmptyPaths) {
    const std::u16string paths[14] = {u"/a", u"", u"", u"/d e", u"", u"", u"",
                                      u"",   u"", u"", u"",     u"", u"", u"/n"};
    for (std::size_t slot = 0; slot < 14; ++slot) ASSERT_TRUE(store.write(0, slot, paths[slot]));
    for (std::size_t slot = 0; slot < 14; ++slot) EXPECT_EQ(store.read(0, slot), paths[slot]);

    // A second upload rewrites the same keys instead of adding new ones.
    const auto sizeAfterFirst = std::filesystem::file_size(file);
    for (std::size_t slot = 0; slot < 14; ++slot) ASSERT_TRUE(store.write(0, slot, paths[slot]));
    EXPECT_EQ(std::filesystem::file_size(file), sizeAfterFirst);
}

TEST_F(LaunchPathFileTest, LongPathCutTo1023Units) {
    const std::u16string longPath(1500, u'x');
    ASSERT_TRUE(store.write(0, 0, longPath));
    EXPECT_EQ(store.read(0, 0), longPath.substr(0, 1023));
}

TEST_F(LaunchPathFileTest, UnstorablePathFailsQuietly) {
    EXPECT_FALSE(store.write(0, 0, u"/a\n[Profile0]"));
    EXPECT_EQ(store.read(0, 0), u" ");
}

}  // namespace
}  // namespace suite::test
