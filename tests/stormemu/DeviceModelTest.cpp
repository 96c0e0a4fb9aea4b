#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/CommandReport.h"
#include "core/MemoryMap.h"
#include "stormemu/DeviceModel.h"

namespace stormemu {
namespace {

namespace core = stormcrest::core;
namespace map = stormcrest::core::MemoryMap;
using Data = core::CommandReport::Data;

Report writeReport(std::uint16_t address, const Data& data) {
    const auto bytes = core::CommandReport::write(address, data).bytes;
    return {bytes.begin(), bytes.end()};
}

Report readReport(std::uint16_t address) {
    const auto bytes = core::CommandReport::read(address).bytes;
    return {bytes.begin(), bytes.end()};
}

Report replyOf(std::uint16_t address, const Data& data) {
    return {4,
            static_cast<std::uint8_t>(address & 0xFF),
            static_cast<std::uint8_t>(address >> 8),
            data[0],
            data[1],
            data[2],
            data[3],
            data[4]};
}

const Report StatusNotice{2, 0, 4, 0, 0, 0, 0, 0};

class DeviceModelTest : public ::testing::Test {
  protected:
    Outcome write(std::uint16_t address, const Data& data) {
        return model.setFeature(writeReport(address, data));
    }
    Outcome read(std::uint16_t address) { return model.setFeature(readReport(address)); }
    std::vector<std::uint8_t> memoryAt(std::size_t address, std::size_t size) const {
        const auto start = model.memory().begin() + static_cast<std::ptrdiff_t>(address);
        return {start, start + static_cast<std::ptrdiff_t>(size)};
    }

    DeviceModel model;
};

TEST_F(DeviceModelTest, FreshMemoryHasUnboundKeysAndRedLighting) {
    EXPECT_EQ(model.memory().size(), 0x10000u);
    EXPECT_EQ(memoryAt(map::KeyAreaStart, map::KeyAreaSize),
              std::vector<std::uint8_t>(map::KeyAreaSize, 0));
    EXPECT_EQ(memoryAt(map::BindingsStart, map::BindingCount),
              std::vector<std::uint8_t>(map::BindingCount, 0xFF));
    for (std::size_t profile = 0; profile < 5; ++profile) {
        EXPECT_EQ(memoryAt(map::lightingAddress(profile), 5),
                  (std::vector<std::uint8_t>{255, 0, 0, 1, 3}));
    }
    EXPECT_EQ(model.light(), (LightState{255, 0, 0, 1, 3, 0}));
    EXPECT_EQ(model.activeProfile(), 1);
    EXPECT_FALSE(model.fanRunning());
    EXPECT_TRUE(model.plugged());
}

struct WriteCase {
    const char* name;
    std::uint16_t address;
    std::vector<std::size_t> landsAt;  // where d0..d4 end up
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class WriteLandsTest : public DeviceModelTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteLandsTest, FiveBytesAtFiveAddressesAndNothingElse) {
    const Data data{0x11, 0x22, 0x33, 0x44, 0x55};
    const auto before = model.memory();
    const Outcome outcome = write(GetParam().address, data);
    ASSERT_TRUE(outcome.ok) << outcome.text;
    EXPECT_TRUE(outcome.inputs.empty());
    auto expected = before;
    for (std::size_t i = 0; i < 5; ++i) expected[GetParam().landsAt[i]] = data[i];
    EXPECT_EQ(model.memory(), expected);
    EXPECT_GT(model.memoryRevision(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WriteLandsTest,
    ::testing::Values(WriteCase{"KeyAreaStart", 0x0004, {4, 5, 6, 7, 8}},
                      WriteCase{"SpansKeyAreaEnd", 2870, {2870, 2871, 2872, 2873, 2874}},
                      WriteCase{"Bindings", 0x1F40, {0x1F40, 0x1F41, 0x1F42, 0x1F43, 0x1F44}},
                      WriteCase{
                          "BelowLiveCommands", 0xFEFF, {0xFEFF, 0xFF00, 0xFF01, 0xFF02, 0xFF03}},
                      WriteCase{"WrapsAtTop", 0xFFFE, {0xFFFE, 0xFFFF, 0, 1, 2}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(DeviceModelTest, ReadsAnswerOneReplyEachWithTheStoredBytes) {
    write(2870, {1, 2, 3, 4, 5});
    write(0xFFFE, {6, 7, 8, 9, 10});
    const std::vector<std::pair<std::uint16_t, Data>> reads{
        {2870, {1, 2, 3, 4, 5}},
        {2872, {3, 4, 5, 0, 0}},
        {0xFFFD, {0, 6, 7, 8, 9}},
        {0x1F68, {255, 0, 0, 1, 3}},
    };
    for (const auto& [address, data] : reads) {
        const Outcome outcome = read(address);
        ASSERT_TRUE(outcome.ok) << outcome.text;
        ASSERT_EQ(outcome.inputs.size(), 1u) << address;
        EXPECT_EQ(outcome.inputs[0], replyOf(address, data)) << address;
    }
}

TEST_F(DeviceModelTest, StatusQueryReportsFanAndActiveProfile) {
    struct Case {
        bool fan;
        int profile;
    };
    for (const Case c : {Case{false, 1}, Case{true, 3}, Case{false, 5}, Case{true, 1}}) {
        model.setFan(c.fan);
        model.setActiveProfile(c.profile);
        const Outcome outcome = read(map::StatusQueryAddress);
        ASSERT_EQ(outcome.inputs.size(), 1u);
        const Report expected{4,    0xFF,
                              0xFF, c.fan ? std::uint8_t{1} : std::uint8_t{0},
                              0,    static_cast<std::uint8_t>(c.profile),
                              0,    0};
        EXPECT_EQ(outcome.inputs[0], expected) << c.fan << " " << c.profile;
    }
}

struct LiveCase {
    const char* name;
    std::uint16_t address;
    Data data;
    bool ok;
    LightState shown;
};

void PrintTo(const LiveCase& c, std::ostream* out) {
    *out << c.name;
}

class LiveLightingTest : public DeviceModelTest, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(LiveLightingTest, ChangesTheLightNeverMemory) {
    const auto before = model.memory();
    const Outcome outcome = write(GetParam().address, GetParam().data);
    EXPECT_EQ(outcome.ok, GetParam().ok) << outcome.text;
    EXPECT_TRUE(outcome.inputs.empty());
    EXPECT_EQ(model.light(), GetParam().shown);
    EXPECT_EQ(model.memory(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LiveLightingTest,
    ::testing::Values(
        LiveCase{"Level", 0xFF00, {2, 9, 9, 9, 9}, true, {255, 0, 0, 1, 2, 0}},
        LiveCase{"LevelOff", 0xFF00, {0, 0, 0, 0, 0}, true, {255, 0, 0, 1, 0, 0}},
        LiveCase{"LevelTooHigh", 0xFF00, {4, 0, 0, 0, 0}, false, {255, 0, 0, 1, 3, 0}},
        LiveCase{"LogoOff", 0xFF01, {0, 0, 0, 0, 0}, true, {255, 0, 0, 0, 3, 0}},
        LiveCase{"LogoBad", 0xFF01, {2, 0, 0, 0, 0}, false, {255, 0, 0, 1, 3, 0}},
        LiveCase{"Colour", 0xFF02, {10, 20, 30, 0, 0}, true, {10, 20, 30, 1, 3, 0}},
        LiveCase{"PreviewNoProfile", 0xFF03, {0, 0, 0, 0, 0}, false, {255, 0, 0, 1, 3, 0}},
        LiveCase{"PreviewProfileSix", 0xFF03, {0, 6, 0, 0, 0}, false, {255, 0, 0, 1, 3, 0}},
        LiveCase{"PreviewBadControl", 0xFF03, {2, 1, 0, 0, 0}, false, {255, 0, 0, 1, 3, 0}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(DeviceModelTest, PreviewShowsAProfilesLightingUntilItEnds) {
    write(map::lightingAddress(1), {0, 0, 200, 0, 1});  // profile 2: blue, logo off, level 1
    ASSERT_TRUE(write(map::PreviewControlCommand, {0, 2, 0, 0, 0}).ok);
    EXPECT_EQ(model.light(), (LightState{0, 0, 200, 0, 1, 2}));

    write(map::ShowColourCommand, {1, 2, 3, 0, 0});
    model.setActiveProfile(3);  // a profile change does not end the preview
    EXPECT_EQ(model.light(), (LightState{1, 2, 3, 0, 1, 2}));

    ASSERT_TRUE(write(map::PreviewControlCommand, {1, 0, 0, 0, 0}).ok);
    EXPECT_EQ(model.light(), (LightState{255, 0, 0, 1, 3, 0}));  // active profile 3's
}

TEST_F(DeviceModelTest, ProfileAndFanChangesSendTheNoticeOnlyWhenSomethingChanged) {
    EXPECT_EQ(model.setActiveProfile(2).inputs, std::vector<Report>{StatusNotice});
    EXPECT_TRUE(model.setActiveProfile(2).inputs.empty());
    EXPECT_EQ(model.setFan(true).inputs, std::vector<Report>{StatusNotice});
    EXPECT_TRUE(model.setFan(true).inputs.empty());
    EXPECT_EQ(model.setFan(false).inputs, std::vector<Report>{StatusNotice});
    for (int bad : {0, 6, -1}) {
        const Outcome outcome = model.setActiveProfile(bad);
        EXPECT_FALSE(outcome.ok) << bad;
        EXPECT_TRUE(outcome.inputs.empty());
    }
    EXPECT_EQ(model.activeProfile(), 2);
}

TEST_F(DeviceModelTest, ProfileChangeShowsTheNewProfilesStoredLighting) {
    write(map::lightingAddress(3), {0, 255, 0, 0, 2});
    model.setActiveProfile(4);
    EXPECT_EQ(model.light(), (LightState{0, 255, 0, 0, 2, 0}));
}

TEST_F(DeviceModelTest, LaunchKeysPressAndRelease) {
    for (std::uint8_t code : {std::uint8_t{0x98}, std::uint8_t{0xA8}, std::uint8_t{0xDD}}) {
        const Outcome outcome = model.pressLaunch(code);
        ASSERT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.inputs,
                  (std::vector<Report>{{2, 0, 0, code, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}}));
    }
    for (std::uint8_t bad : {std::uint8_t{0x97}, std::uint8_t{0xDE}, std::uint8_t{0}}) {
        EXPECT_FALSE(model.pressLaunch(bad).ok) << int{bad};
    }
}

TEST_F(DeviceModelTest, MediaKeysSetTheirBitThenRelease) {
    const std::pair<MediaKey, std::uint8_t> keys[] = {
        {MediaKey::PlayPause, 0x01}, {MediaKey::VolumeUp, 0x02}, {MediaKey::VolumeDown, 0x04},
        {MediaKey::Previous, 0x08},  {MediaKey::Next, 0x10},     {MediaKey::Stop, 0x20}};
    for (const auto& [key, bit] : keys) {
        EXPECT_EQ(model.pressMedia(key).inputs, (std::vector<Report>{{1, bit}, {1, 0}}));
    }
}

TEST_F(DeviceModelTest, UnpluggedDeviceRefusesEverythingAndSendsNothing) {
    model.unplug();
    const auto before = model.memory();
    EXPECT_FALSE(write(0x0004, {1, 2, 3, 4, 5}).ok);
    EXPECT_FALSE(write(map::SetLevelCommand, {0, 0, 0, 0, 0}).ok);
    EXPECT_FALSE(read(0x0004).ok);
    EXPECT_FALSE(model.getFeature(3).ok);
    EXPECT_FALSE(model.pressLaunch(0x98).ok);
    EXPECT_FALSE(model.pressMedia(MediaKey::Stop).ok);
    EXPECT_TRUE(model.setActiveProfile(4).inputs.empty());  // state changes, no notice
    EXPECT_TRUE(model.setFan(true).inputs.empty());
    EXPECT_EQ(model.memory(), before);
    EXPECT_EQ(model.light().level, 3);

    model.plug();
    EXPECT_EQ(read(map::StatusQueryAddress).inputs,
              (std::vector<Report>{{4, 0xFF, 0xFF, 1, 0, 4, 0, 0}}));
}

TEST_F(DeviceModelTest, GetFeatureGivesTheLastAcceptedReportOfThatId) {
    EXPECT_EQ(model.getFeature(3).inputs, (std::vector<Report>{{3, 0, 0, 0, 0, 0, 0, 0}}));
    write(0x0010, {1, 2, 3, 4, 5});
    read(0x0020);
    model.setFeature(Report{3, 1});  // refused: not remembered
    EXPECT_EQ(model.getFeature(3).inputs,
              std::vector<Report>{writeReport(0x0010, {1, 2, 3, 4, 5})});
    EXPECT_EQ(model.getFeature(4).inputs, std::vector<Report>{readReport(0x0020)});
}

TEST(DeviceModelFaultTest, DropsEveryNthReadReply) {
    DeviceModel model(DeviceFaults{3, 0});
    std::vector<std::uint16_t> answered;
    for (std::uint16_t address = 1; address <= 7; ++address) {
        const Outcome outcome = model.setFeature(readReport(address));
        EXPECT_TRUE(outcome.ok);
        if (!outcome.inputs.empty()) answered.push_back(outcome.inputs[0][1]);
    }
    EXPECT_EQ(answered, (std::vector<std::uint16_t>{1, 2, 4, 5, 7}));
}

TEST(DeviceModelFaultTest, UnplugsOnceAfterNFeatureReports) {
    DeviceModel model(DeviceFaults{0, 2});
    model.setFeature(writeReport(0x0004, {9, 9, 9, 9, 9}));
    const Outcome second = model.setFeature(readReport(0x0004));
    EXPECT_TRUE(second.ok);  // the Nth is still carried out and answered
    EXPECT_EQ(second.inputs, std::vector<Report>{replyOf(0x0004, {9, 9, 9, 9, 9})});
    EXPECT_FALSE(model.plugged());
    EXPECT_FALSE(model.setFeature(readReport(0x0004)).ok);

    model.plug();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(model.setFeature(readReport(0x0004)).ok);
    EXPECT_TRUE(model.plugged());
}

TEST_F(DeviceModelTest, ReportsItDoesNotUnderstandAreRefusedAndChangeNothing) {
    const std::vector<std::pair<const char*, Report>> bad{
        {"empty", {}},
        {"unknown id", {9, 4, 0, 1, 2, 3, 4, 5}},
        {"input id as feature", {1, 4, 0, 1, 2, 3, 4, 5}},
        {"short write", {3, 4, 0, 1}},
        {"id only", {4}},
        {"long write", {3, 4, 0, 1, 2, 3, 4, 5, 6}},
    };
    const auto before = model.memory();
    for (const auto& [name, report] : bad) {
        const Outcome outcome = model.setFeature(report);
        EXPECT_FALSE(outcome.ok) << name;
        EXPECT_FALSE(outcome.text.empty()) << name;
        EXPECT_TRUE(outcome.inputs.empty()) << name;
    }
    EXPECT_EQ(model.memory(), before);
    EXPECT_EQ(model.memoryRevision(), 0u);
    EXPECT_EQ(model.getFeature(3).inputs, (std::vector<Report>{{3, 0, 0, 0, 0, 0, 0, 0}}));
}

TEST_F(DeviceModelTest, LoadMemoryTakesExactlySixtyFourKibibytes) {
    EXPECT_FALSE(model.loadMemory(std::vector<std::uint8_t>(0xFFFF, 7)));
    EXPECT_EQ(model.memory(), DeviceModel::freshMemory());
    DeviceModel::Memory stored(0x10000, 7);
    ASSERT_TRUE(model.loadMemory(stored));
    EXPECT_EQ(model.memory(), stored);
    EXPECT_EQ(model.light(), (LightState{7, 7, 7, 7, 7, 0}));
}

}  // namespace
}  // namespace stormemu
