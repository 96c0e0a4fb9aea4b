#include <gtest/gtest.h>

#include <stdexcept>

#include "TempFolder.h"
#include "stormemu/DescriptorFile.h"
#include "stormemu/HexText.h"
#include "stormemu/MemoryFile.h"

namespace stormemu {

using namespace testsupport;
namespace {

using testsupport::TempFolder;
using Bytes = std::vector<std::uint8_t>;

TEST(HexTextTest, DecodesTheUsualSpellings) {
    const std::pair<const char*, Bytes> cases[] = {
        {"0342ff", {0x03, 0x42, 0xFF}},
        {"03 42 FF\n", {0x03, 0x42, 0xFF}},
        {"0x03, 0x42,0xff", {0x03, 0x42, 0xFF}},
        {"", {}},
    };
    for (const auto& [text, bytes] : cases) {
        const auto decoded = HexText::decode(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(*decoded, bytes) << text;
        EXPECT_EQ(HexText::decode(HexText::encode(bytes)), bytes);
    }
    for (const char* bad : {"034", "0g", "0x", "03 4 2", "zz"}) {
        EXPECT_FALSE(HexText::decode(bad)) << bad;
    }
}

class DescriptorFileTest : public ::testing::Test {
  protected:
    Bytes load(std::string_view content) {
        TempFolder::writeBytes(file, content);
        return DescriptorFile::load(file);
    }
    TempFolder temp;
    std::filesystem::path file = temp / "descriptor";
};

TEST_F(DescriptorFileTest, ReadsHexTextOrBinary) {
    EXPECT_EQ(load("06 00 FF 0A\n00 FF"), (Bytes{0x06, 0x00, 0xFF, 0x0A, 0x00, 0xFF}));
    EXPECT_EQ(load(std::string("\x06\x00\xff\xa1", 4)), (Bytes{0x06, 0x00, 0xFF, 0xA1}));
}

TEST_F(DescriptorFileTest, RefusesMissingEmptyBrokenOrOversizedFiles) {
    EXPECT_THROW(DescriptorFile::load(temp / "missing"), std::runtime_error);
    EXPECT_THROW(load(""), std::runtime_error);
    EXPECT_THROW(load("06 0"), std::runtime_error);
    EXPECT_THROW(load(std::string(DescriptorFile::MaxSize + 1, '\x01')), std::runtime_error);
}

class MemoryFileTest : public ::testing::Test {
  protected:
    TempFolder temp;
    std::filesystem::path file = temp / "memory.bin";
};

TEST_F(MemoryFileTest, SavesOnlyAfterChangesAndLoadsBack) {
    DeviceModel model;
    MemoryFile memoryFile(file);
    memoryFile.loadInto(model);
    ASSERT_TRUE(memoryFile.saveIfChanged(model));
    EXPECT_FALSE(std::filesystem::exists(file));

    model.setFeature(Report{3, 0x10, 0x00, 1, 2, 3, 4, 5});
    ASSERT_TRUE(memoryFile.changed(model));
    ASSERT_TRUE(memoryFile.saveIfChanged(model));
    EXPECT_FALSE(memoryFile.changed(model));
    EXPECT_EQ(std::filesystem::file_size(file), DeviceModel::MemorySize);

    DeviceModel restarted;
    MemoryFile(file).loadInto(restarted);
    EXPECT_EQ(restarted.memory(), model.memory());
}

// Every rejected file is kept: a second one never overwrites the first.
TEST_F(MemoryFileTest, FileOfAnotherSizeIsMovedAsideNotLost) {
    const std::string rejected[] = {"not a memory image", "another one", "a third"};
    const std::string aside[] = {"memory.bin.rejected", "memory.bin.rejected.1",
                                 "memory.bin.rejected.2"};
    for (const std::string& bytes : rejected) {
        TempFolder::writeBytes(file, bytes);
        DeviceModel model;
        const std::string message = MemoryFile(file).loadInto(model);
        EXPECT_NE(message.find("rejected"), std::string::npos) << message;
        EXPECT_EQ(model.memory(), DeviceModel::freshMemory());
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    for (std::size_t i = 0; i < std::size(aside); ++i) {
        EXPECT_EQ(TempFolder::readBytes(temp / aside[i]), rejected[i]);
    }
}

TEST_F(MemoryFileTest, FailedSaveStaysPendingAndLeavesTheOldFile) {
    DeviceModel model;
    MemoryFile memoryFile(file);
    model.setFeature(Report{3, 0x10, 0x00, 1, 2, 3, 4, 5});
    std::filesystem::create_directory(file);  // nothing can be renamed over a folder
    EXPECT_FALSE(memoryFile.saveIfChanged(model));
    EXPECT_TRUE(memoryFile.changed(model));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"memory.bin"});

    std::filesystem::remove(file);
    EXPECT_TRUE(memoryFile.saveIfChanged(model));
    EXPECT_FALSE(memoryFile.changed(model));
}

}  // namespace
}  // namespace stormemu
