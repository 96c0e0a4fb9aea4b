/*
 * Checks how ConfigurationMapper loads store and profile images into a KeyboardModel, and how
 * LaunchPaths writes launch programs into a RecordingLaunchPathStore. The fixture's source has
 * function 11 on profile 0 slot 0 and on profile 2 slot 13, each with a path, plus a stale path on
 * a key with another function. Images pass through serialize and parse before loading, so the file
 * bytes sit between the two models. After a profile load, a launch key keeps the code of the
 * profile it came from until writeAtUpload gives it its own.
 */
#include <gtest/gtest.h>

#include "RecordingLaunchPathStore.h"
#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "core/LaunchPaths.h"

using namespace stormcrest::core;

namespace {

class ConfigurationMapperTest : public ::testing::Test {
  protected:
    ConfigurationMapperTest() {
        source.setLaunchCodes();
        // Function 11 is the launch function, which the path writes follow.
        source.assignFunction({0, 0}, 11);
        source.slot({0, 0}).launchPath.assign(u"/usr/bin/game");
        source.assignFunction({0, 1}, 3);
        source.slot({0, 1}).launchPath.assign(u"/stale/path");  // not a LAUNCH key
        source.assignFunction({2, 13}, 11);
        source.slot({2, 13}).launchPath.assign(u"/usr/bin/other");
        // Values from 80 upward, so no binding matches the target's zeros by chance.
        for (std::size_t i = 0; i < source.bindings.size(); ++i)
            source.bindings[i] = static_cast<std::int32_t>(i + 80);
        // Light byte i holds i, so profile 3's bytes read 15 to 19.
        for (std::size_t i = 0; i < source.lightBytes.size(); ++i)
            source.lightBytes[i] = static_cast<std::uint8_t>(i);
        target.setLaunchCodes();
    }

    // The model as it arrives from a file: through the bytes, not the image.
    ConfigurationImage throughFile(const ConfigurationImage& image) {
        const auto bytes = ConfigurationFile::serialize(image);
        // This assumes the parse succeeds; with a fault the optional is empty.
        return *ConfigurationFile::parse(image.kind, bytes).image;
    }

    KeyboardModel source;
    KeyboardModel target;
    RecordingLaunchPathStore paths;
};

}  // namespace

TEST_F(ConfigurationMapperTest, StoreLoadsEveryFieldAndWritesLaunchPathsOfLaunchKeysOnly) {
    ConfigurationMapper::loadStore(throughFile(ConfigurationMapper::storeImage(source)), target);
    // One call per profile; the recorded writes show which slots get a path.
    for (std::size_t p = 0; p < ProfileCount; ++p) LaunchPaths::writeFromFile(target, p, paths);

    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (std::size_t s = 0; s < SlotCount; ++s) {
            const TKeySlot& from = source.slot({p, s});
            const TKeySlot& to = target.slot({p, s});
            EXPECT_EQ(to.keyRecord, from.keyRecord);
            EXPECT_EQ(to.name, from.name);
            EXPECT_EQ(to.functionCode, from.functionCode);
            // The stale path on profile 0 slot 1 is loaded too; only the path writes leave it out.
            EXPECT_EQ(to.launchPath, from.launchPath);
        }
    }
    EXPECT_EQ(paths.writes, (std::vector<RecordingLaunchPathStore::Write>{
                                {0, 0, u"/usr/bin/game"}, {2, 13, u"/usr/bin/other"}}));
    EXPECT_EQ(target.bindings, source.bindings);
    EXPECT_EQ(target.lightBytes, source.lightBytes);
    // Profile 3's settings come from light bytes 15 to 19, which hold 15 to 19 here.
    EXPECT_EQ(target.config.profiles[3].light, (TLightSettings{15, 16, 17, 18, 19, {}}));
    EXPECT_TRUE(target.launchPathsFromFile);
}

TEST_F(ConfigurationMapperTest, ProfileMovesToAnotherProfileWithItsLaunchCodeUntilUpload) {
    ConfigurationMapper::loadProfile(throughFile(ConfigurationMapper::profileImage(source, 0)),
                                     target, 3);
    // The write uses target profile 3, even though the record still carries profile 0's code.
    LaunchPaths::writeFromFile(target, 3, paths);

    for (std::size_t s = 0; s < SlotCount; ++s) {
        EXPECT_EQ(target.slot({3, s}).keyRecord, source.slot({0, s}).keyRecord) << s;
        EXPECT_EQ(target.slot({3, s}).functionCode, source.slot({0, s}).functionCode) << s;
    }
    // 0x98 is profile 0 slot 0's code, carried over unchanged.
    EXPECT_EQ(target.slot({3, 0}).keyRecord.bytes[0], 0x98);  // profile 1's code
    EXPECT_EQ(paths.writes,
              (std::vector<RecordingLaunchPathStore::Write>{{3, 0, u"/usr/bin/game"}}));
    // Profile 0's bindings 0 to 3 land on profile 3's entries 12 to 15; other profiles' entries
    // stay 0.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(target.bindings[12 + k], source.bindings[k]);
    EXPECT_EQ(target.bindings[0], 0);
    EXPECT_TRUE(target.launchPathsFromFile);

    paths.writes.clear();
    LaunchPaths::writeAtUpload(target, 3, paths);
    // 0x98 + 14 × 3 = 0xC2, the code of slot 0 in profile 3.
    const std::uint8_t ownCode = 0x98 + 14 * 3;
    EXPECT_EQ(std::vector<std::uint8_t>(target.slot({3, 0}).keyRecord.bytes.begin(),
                                        target.slot({3, 0}).keyRecord.bytes.begin() + 4),
              (std::vector<std::uint8_t>{ownCode, 0, ownCode, 0xC0}));
    // The record also takes kind 0xB0, the fixed-sequence kind.
    EXPECT_EQ(target.slot({3, 0}).keyRecord.kind(), 0xB0);
}

TEST_F(ConfigurationMapperTest, ProfileLightingTakesColoursAsStoredAndLowBytesOfTheRest) {
    ConfigurationImage image = ConfigurationMapper::profileImage(source, 0);
    // 300, 0x101 and 0x203 do not fit in a byte.
    image.lighting = {300, 2, 3, 0x101, 0x203};
    ConfigurationMapper::loadProfile(throughFile(image), target, 1);
    // The settings keep the three colours whole, so 300 stays 300, but take only the low bytes of
    // the last two: 0x101 gives 1 and 0x203 gives 3.
    EXPECT_EQ(target.config.profiles[1].light, (TLightSettings{300, 2, 3, 1, 3, {}}));
    // The byte copy keeps the low byte of every value, so 300 becomes 44.
    EXPECT_EQ(
        std::vector<std::uint8_t>(target.lightBytes.begin() + 5, target.lightBytes.begin() + 10),
        (std::vector<std::uint8_t>{44, 2, 3, 1, 3}));
}

TEST(LaunchPathsTest, UploadWritesEveryKeyOfTheProfile) {
    KeyboardModel model;
    model.setLaunchCodes();
    model.assignFunction({2, 5}, 11);
    model.slot({2, 5}).launchPath.assign(u"/usr/games/racer");
    RecordingLaunchPathStore paths;

    LaunchPaths::writeAtUpload(model, 2, paths);

    // Every slot is written, with an empty path for each slot that is not a launch key.
    ASSERT_EQ(paths.writes.size(), SlotCount);
    for (std::size_t s = 0; s < SlotCount; ++s) {
        EXPECT_EQ(paths.writes[s],
                  (RecordingLaunchPathStore::Write{2, s, s == 5 ? u"/usr/games/racer" : u""}));
    }
}

TEST(LaunchPathsTest, UploadAfterAFileWritesTheSlotsPathAndGivesLaunchKeysTheirOwnCode) {
    KeyboardModel model;
    model.setLaunchCodes();
    model.assignFunction({0, 2}, 11);
    model.slot({0, 2}).keyRecord.bytes[0] = 0xC4;  // imported with another slot's code
    model.slot({0, 2}).launchPath.assign(u"/current");
    model.assignFunction({0, 3}, 3);
    const TKeyRecord copy = model.slot({0, 3}).keyRecord;
    model.launchPathsFromFile = true;
    RecordingLaunchPathStore paths;

    LaunchPaths::writeAtUpload(model, 0, paths);

    ASSERT_EQ(paths.writes.size(), SlotCount);
    EXPECT_EQ(paths.writes[2], (RecordingLaunchPathStore::Write{0, 2, u"/current"}));
    // Profile 0 slot 2's own code, 0x98 + 2, replaces the imported 0xC4.
    EXPECT_EQ(model.slot({0, 2}).keyRecord.bytes[0], 0x98 + 2);
    // A record that is not a launch key is left as it was.
    EXPECT_EQ(model.slot({0, 3}).keyRecord, copy);
}
