#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <set>
#include <string>

#include "EventLoopWait.h"
#include "KeyboardDescriptors.h"
#include "RecordingWindow.h"
#include "RunningEmulator.h"
#include "hidlink/Hidlink.h"
#include "rawtap/Rawtap.h"

namespace hidlinktest {

using namespace testsupport;
namespace {

constexpr std::uint32_t Present = HIDLINK_DEVICE_PRESENT_MESSAGE;
constexpr std::uint32_t Absent = HIDLINK_DEVICE_ABSENT_MESSAGE;
constexpr std::uint32_t ReaderMessage = 1124;
constexpr std::uint32_t Vendor = 0x1209;
constexpr std::uint32_t Product = 0x0001;

constexpr std::uint8_t WriteReport[8] = {3, 0x42, 0x02, 1, 2, 3, 4, 5};
constexpr std::uint8_t ReadLightingReport[8] = {4, 0x68, 0x1F, 0, 0, 0, 0, 0};

std::vector<std::uint32_t> numbers(const RecordingWindow& window) {
    std::vector<std::uint32_t> result;
    for (const auto& m : window.messages) result.push_back(m.number);
    return result;
}

std::string utf16Text(const std::uint8_t* buffer) {
    std::string text;
    for (std::size_t i = 0; buffer[i] != 0 || buffer[i + 1] != 0; i += 2)
        text.push_back(static_cast<char>(buffer[i]));
    return text;
}

class HidlinkTest : public ::testing::Test {
  protected:
    // Starts the driver on the vendor write collection and waits for the first presence message.
    std::uint32_t initDriver(std::uint32_t usagePage = 0xFF00, std::uint32_t usage = 0xFF00) {
        EXPECT_EQ(InitDriver(&window, ReaderMessage, 0xDEAD, 0xBEEF, usagePage, usage), 1);
        EXPECT_TRUE(waitUntil([&] { return !window.messages.empty(); }));
        return window.messages.empty() ? 0 : window.messages.front().number;
    }
    // Waits until the window has seen this many messages of a number.
    bool waitForCount(std::uint32_t number, std::size_t count) {
        return waitUntil([&] { return window.of(number).size() >= count; });
    }

    RecordingWindow window{ReaderMessage};
};

TEST_F(HidlinkTest, WithoutTheKeyboardTheClientHearsAbsentAndNothingIsSent) {
    RunningEmulator stranger("stranger", {"--vendor", "0x1111"});
    EXPECT_EQ(initDriver(), Absent);
    EXPECT_EQ(SetKbdFeatures(0xFF00, 0xFF00, WriteReport), 1);
    EXPECT_TRUE(stranger.featureReports().empty());

    // Any vendor may be asked for its strings, and the result counts the whole table.
    std::uint8_t buffer[64] = {};
    EXPECT_EQ(GetManufacturerStr(0x1111, Product, 0xFF00, 0xFF00, buffer, sizeof buffer), 4);
    EXPECT_EQ(utf16Text(buffer), "Stormcrest");
}

TEST_F(HidlinkTest, KeyboardReceivesEachReportOnceWhateverIdsTheClientPassed) {
    RunningEmulator keyboard("keyboard");
    EXPECT_EQ(initDriver(), Present);
    EXPECT_EQ(SetKbdFeatures(0xFF00, 0xFF00, WriteReport), 1);
    EXPECT_EQ(SetKbdFeatures(0xFF00, 0x0002, ReadLightingReport), 1);
    EXPECT_EQ(keyboard.featureReports(),
              (std::vector<std::string>{"0342020102030405", "04681f0000000000"}));
}

TEST_F(HidlinkTest, EveryMatchingCollectionReceivesTheReportInTableOrder) {
    EXPECT_EQ(initDriver(), Absent);
    struct Row {
        const char* what;
        int collections;
    };
    for (const Row& row :
         {Row{"two with the same usage", 2}, Row{"eleven, beyond the match list", 11}}) {
        const auto descriptor = RunningEmulator::descriptorFile(
            "many", repeated(vendorCollection(0xFF00, 3), row.collections));
        window.messages.clear();
        RunningEmulator keyboard("many", {"--descriptor", descriptor.string()});
        ASSERT_TRUE(waitForCount(Present, 1)) << row.what;  // the arrival is noticed by itself
        SetKbdFeatures(0xFF00, 0xFF00, WriteReport);
        EXPECT_EQ(
            keyboard.featureReports(),
            std::vector<std::string>(static_cast<std::size_t>(row.collections), "0342020102030405"))
            << row.what;
    }
}

TEST_F(HidlinkTest, FeatureReadsAndStrings) {
    {
        // An empty table: nothing to ask, and the result says so.
        EXPECT_EQ(initDriver(), Absent);
        std::uint8_t untouched[16];
        std::fill(std::begin(untouched), std::end(untouched), 0xAA);
        EXPECT_EQ(GetManufacturerStr(Vendor, Product, 0xFF00, 0xFF00, untouched, sizeof untouched),
                  0);
        EXPECT_EQ(untouched[0], 0xAA);
    }
    RunningEmulator keyboard("keyboard");
    window.messages.clear();
    DeviceArrival();
    ASSERT_TRUE(waitForCount(Present, 1));

    SetKbdFeatures(0xFF00, 0x0002, ReadLightingReport);
    std::uint8_t feature[8] = {4};
    EXPECT_EQ(GetKbdFeatures(Vendor, Product, 0xFF00, 0x0002, feature), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(feature, feature + 8),
              std::vector<std::uint8_t>(ReadLightingReport, ReadLightingReport + 8));

    std::uint8_t text[64] = {};
    EXPECT_EQ(GetIndexStr(Vendor, Product, 0xFF00, 0x0002, 2, text, sizeof text), 4);
    EXPECT_EQ(utf16Text(text), "Virtual Keyboard");
    // Entries but no match: the count, and the buffer as it was.
    std::uint8_t other[8] = {0x55, 0x55};
    EXPECT_EQ(GetManufacturerStr(Vendor, Product, 0x1234, 0x5678, other, sizeof other), 4);
    EXPECT_EQ(other[0], 0x55);
    // A buffer shorter than the text gets a cut, terminated text.
    std::uint8_t small[8] = {};
    GetManufacturerStr(Vendor, Product, 0xFF00, 0xFF00, small, sizeof small);
    EXPECT_EQ(utf16Text(small), "Sto");
}

TEST_F(HidlinkTest, HotplugOfOtherDevicesAndOfTheKeyboard) {
    RunningEmulator keyboard("keyboard");
    EXPECT_EQ(initDriver(), Present);

    // Any device arriving means a fresh enumeration and presence message.
    auto mouse =
        std::make_unique<RunningEmulator>("mouse", std::vector<std::string>{"--vendor", "0x2222"});
    ASSERT_TRUE(waitForCount(Present, 2));
    // Another device leaving is not acted on: the next message is the keyboard's absence.
    mouse->stop();
    ASSERT_TRUE(keyboard.tell({"unplug"}));
    ASSERT_TRUE(waitForCount(Absent, 1));
    ASSERT_TRUE(keyboard.tell({"plug"}));
    ASSERT_TRUE(waitForCount(Present, 3));
    EXPECT_EQ(numbers(window), (std::vector<std::uint32_t>{Present, Present, Absent, Present}));
}

TEST_F(HidlinkTest, ReadersForwardTheirCollectionsReportsUntilRemoved) {
    RunningEmulator keyboard("keyboard");
    EXPECT_EQ(initDriver(), Present);
    InitDLL(&window);  // a second path for the same replies, to wait on

    EXPECT_EQ(ReadDevice(0x1234, 0x5678), 1);  // nothing has this usage
    SetKbdFeatures(0xFF00, 0x0002, ReadLightingReport);
    ASSERT_TRUE(waitForCount(RAWTAP_HID_INPUT_MESSAGE, 1));
    EXPECT_TRUE(window.of(ReaderMessage).empty());

    EXPECT_EQ(ReadDevice(0xFF00, 0x0002), 1);
    SetKbdFeatures(0xFF00, 0x0002, ReadLightingReport);
    ASSERT_TRUE(waitForCount(ReaderMessage, 1));
    const auto forwarded = window.of(ReaderMessage).front();
    EXPECT_EQ(forwarded.wParam, 1u);  // the read collection is the second in the table
    EXPECT_EQ(std::vector<std::uint8_t>(forwarded.bytes.begin(), forwarded.bytes.begin() + 8),
              (std::vector<std::uint8_t>{4, 0x68, 0x1F, 255, 0, 0, 1, 3}));

    EXPECT_EQ(RemoveDevice(), 1);
    SetKbdFeatures(0xFF00, 0x0002, ReadLightingReport);
    ASSERT_TRUE(waitForCount(RAWTAP_HID_INPUT_MESSAGE, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.of(ReaderMessage).size(), 1u);
}

// A device without report identifiers sends the reply as plain data; the reader's buffer holds
// it behind a 0, as long as the table's input length says.
TEST_F(HidlinkTest, ReaderPutsAZeroInFrontOfReportsOfADeviceWithoutIds) {
    const auto descriptor =
        RunningEmulator::descriptorFile("plain", unnumberedCollection(0xFF00, 0x0002));
    RunningEmulator keyboard("plain", {"--descriptor", descriptor.string()});
    EXPECT_EQ(initDriver(0xFF00, 0x0002), Present);
    ReadDevice(0xFF00, 0x0002);
    SetKbdFeatures(0xFF00, 0x0002, ReadLightingReport);
    ASSERT_TRUE(waitForCount(ReaderMessage, 1));
    const auto forwarded = window.of(ReaderMessage).front();
    EXPECT_EQ(forwarded.wParam, 0u);
    EXPECT_EQ(std::vector<std::uint8_t>(forwarded.bytes.begin(), forwarded.bytes.begin() + 9),
              (std::vector<std::uint8_t>{0, 4, 0x68, 0x1F, 255, 0, 0, 1, 3}));
}

TEST_F(HidlinkTest, TwoReadersEachForwardWithTheirOwnIndex) {
    const auto descriptor =
        RunningEmulator::descriptorFile("twin", repeated(vendorCollection(0x0002, 4, 4), 2));
    RunningEmulator keyboard("twin", {"--descriptor", descriptor.string()});
    EXPECT_EQ(initDriver(0xFF00, 0x0002), Present);
    ReadDevice(0xFF00, 0x0002);
    SetKbdFeatures(0xFF00, 0x0002, ReadLightingReport);  // received twice, answered twice
    ASSERT_TRUE(waitForCount(ReaderMessage, 4));
    std::multiset<std::uintptr_t> indices;
    for (const auto& m : window.of(ReaderMessage)) indices.insert(m.wParam);
    EXPECT_EQ(indices, (std::multiset<std::uintptr_t>{0, 0, 1, 1}));
}

}  // namespace
}  // namespace hidlinktest
