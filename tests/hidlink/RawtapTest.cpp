#include <gtest/gtest.h>

#include "EventLoopWait.h"
#include "KeyboardDescriptors.h"
#include "RecordingWindow.h"
#include "RunningEmulator.h"
#include "hidlink/Hidlink.h"
#include "rawtap/Rawtap.h"

namespace hidlinktest {

using namespace testsupport;
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes firstEight(const RecordingWindow::Received& received) {
    return {received.bytes.begin(), received.bytes.begin() + 8};
}

class RawtapTest : public ::testing::Test {
  protected:
    std::vector<RecordingWindow::Received> inputs() const {
        return window.of(RAWTAP_HID_INPUT_MESSAGE);
    }
    bool waitForInputs(std::size_t count) {
        return waitUntil([&] { return inputs().size() >= count; });
    }

    RecordingWindow window;
};

TEST_F(RawtapTest, WatchedCollectionsOfEveryDeviceReachTheClientWithTheirSource) {
    RunningEmulator keyboard("keyboard");
    RunningEmulator stranger("stranger", {"--vendor", "0x1111", "--product", "0x0777"});
    InitDLL(&window);

    ASSERT_TRUE(keyboard.tell({"media", "playpause"}));  // the media collection is not watched
    ASSERT_TRUE(keyboard.tell({"press-launch", "0xA8"}));
    ASSERT_TRUE(stranger.tell({"press-launch", "0x98"}));
    ASSERT_TRUE(waitForInputs(4)) << inputs().size() << " inputs";

    struct Expected {
        std::uint32_t vendor;
        std::uint32_t product;
        Bytes bytes;
    };
    const std::vector<Expected> expected{{0x1209, 0x0001, {2, 0, 0, 0xA8, 0, 0, 0, 0}},
                                         {0x1209, 0x0001, {2, 0, 0, 0, 0, 0, 0, 0}},
                                         {0x1111, 0x0777, {2, 0, 0, 0x98, 0, 0, 0, 0}},
                                         {0x1111, 0x0777, {2, 0, 0, 0, 0, 0, 0, 0}}};
    const auto received = inputs();
    ASSERT_EQ(received.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& source = received[i].source;
        EXPECT_EQ(source.vendorId, expected[i].vendor) << i;
        EXPECT_EQ(source.productId, expected[i].product) << i;
        EXPECT_EQ(source.version, 0u) << i;
        EXPECT_EQ(source.usagePage, 0x000Cu) << i;
        EXPECT_EQ(source.usage, 0x0003u) << i;
        EXPECT_EQ(firstEight(received[i]), expected[i].bytes) << i;
        EXPECT_EQ(Bytes(received[i].bytes.begin() + 8, received[i].bytes.begin() + 16),
                  expected[i].bytes)
            << i;
    }
}

// A device without report identifiers sends the emulator's event reports as plain data; they
// reach the client behind a 0, from the watched collection.
TEST_F(RawtapTest, ReportsOfADeviceWithoutIdsArriveBehindAZero) {
    const auto descriptor =
        RunningEmulator::descriptorFile("plain", unnumberedCollection(0x000C, 0x0003));
    RunningEmulator plain("plain", {"--descriptor", descriptor.string()});
    InitDLL(&window);
    ASSERT_TRUE(plain.tell({"press-launch", "0xA8"}));
    ASSERT_TRUE(waitForInputs(2)) << inputs().size() << " inputs";
    const auto received = inputs();
    const std::vector<Bytes> expected{{0, 2, 0, 0, 0xA8, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0, 0}};
    ASSERT_EQ(received.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(received[i].source.usagePage, 0x000Cu) << i;
        EXPECT_EQ(received[i].source.usage, 0x0003u) << i;
        EXPECT_EQ(firstEight(received[i]), expected[i]) << i;
    }
}

TEST_F(RawtapTest, RepliesArriveInTheOrderOfTheReadsAndALaterCallOnlyMovesTheClient) {
    RunningEmulator keyboard("keyboard");
    RecordingWindow hidlinkWindow;
    InitDriver(&hidlinkWindow, 1124, 0, 0, 0xFF00, 0xFF00);
    ASSERT_TRUE(waitUntil([&] { return !hidlinkWindow.messages.empty(); }));
    InitDLL(&window);

    const std::array<std::uint8_t, 3> addresses{0x68, 0x6D, 0x72};
    for (std::uint8_t low : addresses) {
        const std::uint8_t read[8] = {4, low, 0x1F, 0, 0, 0, 0, 0};
        SetKbdFeatures(0xFF00, 0x0002, read);
    }
    ASSERT_TRUE(waitForInputs(3));
    const auto replies = inputs();
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& reply = replies[i];
        EXPECT_EQ(reply.source.usagePage, 0xFF00u);
        EXPECT_EQ(reply.source.usage, 0x0002u);
        EXPECT_EQ(reply.bytes[1], addresses[i]);
    }

    RecordingWindow later;
    EXPECT_EQ(InitDLL(&later), nullptr);
    ASSERT_TRUE(keyboard.tell({"press-launch", "0xDD"}));
    ASSERT_TRUE(waitUntil([&] { return later.of(RAWTAP_HID_INPUT_MESSAGE).size() >= 2; }));
    EXPECT_EQ(inputs().size(), 3u);
}

TEST_F(RawtapTest, TwoClientsInTwoProcessesBothReceiveEveryReport) {
    RunningEmulator keyboard("keyboard");
    testsupport::ChildProcess first(RAWTAP_PROBE, {"2"}, RunningEmulator::folder());
    testsupport::ChildProcess second(RAWTAP_PROBE, {"2"}, RunningEmulator::folder());
    ASSERT_TRUE(waitUntil([&] {
        return first.standardOutput().find("READY") != std::string::npos &&
               second.standardOutput().find("READY") != std::string::npos;
    }));
    ASSERT_TRUE(keyboard.tell({"press-launch", "0xA8"}));
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(second.wait(), 0);
    const std::string expected =
        "READY\n1209 0001 000c 0003 020000a800000000\n1209 0001 000c 0003 0200000000000000\n";
    EXPECT_EQ(first.standardOutput(), expected);
    EXPECT_EQ(second.standardOutput(), expected);
}

}  // namespace
}  // namespace hidlinktest
