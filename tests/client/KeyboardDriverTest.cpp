/*
 * Tests the client's driver side against keyboard emulators, through a window that records each
 * presence message and each unpacked input. Each test starts an emulator, calls startDriver and
 * turns the event loop with waitUntil until the window hears of the device. Only after that does
 * it call startInputWatch and send commands over a link. The parameterised suite runs the same
 * script against an emulator process and against the in-process keyboard. It checks that the
 * window gets the same messages in the same order, and the device gets the same feature reports.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EventLoopWait.h"
#include "InProcessKeyboard.h"
#include "RunningEmulator.h"
#include "client/DeviceKeyboard.h"
#include "client/HidInput.h"
#include "client/KeyboardClient.h"
#include "client/KeyboardEvents.h"
#include "client/KeyboardLink.h"
#include "client/MessageDispatch.h"
#include "core/CommandReport.h"
#include "core/HidCollection.h"
#include "core/ReportIds.h"
#include "shared/BuildSettings.h"

using namespace stormcrest::core;
using testsupport::waitUntil;

namespace {

// A program's client window: its messages go to its own handlers, and each input is unpacked
// while its records live.
class ClientWindow : public QObject, public client::KeyboardEvents {
  public:
    // MessageDispatch gets the event first; QObject::event handles whatever it does not claim.
    bool event(QEvent* event) override {
        return client::MessageDispatch::dispatch(event, *this) || QObject::event(event);
    }
    // The unpacked copy is kept, so the tests can read inputs after this handler has returned.
    void hidInput(std::uintptr_t source, std::intptr_t bytes) override {
        inputs.push_back(client::HidInput::unpack(source, bytes));
    }
    void devicePresent() override { presence.push_back(true); }
    void deviceAbsent() override { presence.push_back(false); }
    // Session changes do not matter to these tests and are dropped.
    void sessionChange(std::uintptr_t) override {}

    // One entry per present or absent message, true for present, in the order they came.
    std::vector<bool> presence;
    std::vector<client::HidInput> inputs;
};

class KeyboardDriver : public testing::Test {
  protected:
    ClientWindow window;
    client::DeviceKeyboard devices;
    // The driver's tests hand the transfer nothing.
    client::KeyboardClient client{window, devices,
                                  []() -> Transfer& { throw std::logic_error("none"); }};
};

}  // namespace

TEST_F(KeyboardDriver, StartTellsTheWindowWhetherTheKeyboardIsThere) {
    struct Case {
        const char* what;
        std::vector<std::string> emulatorArgs;
        bool present;
    };
    // Only the emulator's default identity counts as the keyboard; changing the vendor or the
    // product makes the window hear it absent.
    const Case cases[] = {{"the keyboard", {}, true},
                          {"another vendor's device", {"--vendor", "0x1111"}, false},
                          {"another product", {"--product", "0x0777"}, false}};
    for (const Case& c : cases) {
        // A new emulator for each case, stopped at the end of the loop body before the next one
        // starts.
        testsupport::RunningEmulator device("device", c.emulatorArgs);
        // Cleared each time, so the single entry expected below is this start's answer and not one
        // left over.
        window.presence.clear();
        client.startDriver();
        // The test fails if no presence message arrives within waitUntil's wait.
        ASSERT_TRUE(waitUntil([&] { return !window.presence.empty(); })) << c.what;
        EXPECT_EQ(window.presence, std::vector<bool>{c.present}) << c.what;
    }
}

TEST_F(KeyboardDriver, LinkWritesAndTheWatchBringsTheReplyUnpacked) {
    testsupport::RunningEmulator keyboard("keyboard");
    client.startDriver();
    ASSERT_TRUE(waitUntil([&] { return !window.presence.empty(); }));
    ASSERT_EQ(window.presence, std::vector<bool>{true});
    // The watch starts only after the device was reported present.
    client.startInputWatch();

    client::KeyboardLink link;
    // Five data bytes are written to 0x1F68 and then read back. In the expected hex below, each
    // report is eight bytes with the address as 68 1f, low byte first. The read carries zeros
    // where the data would be.
    link.send(WriteCollection, CommandReport::write(0x1F68, {9, 8, 7, 6, 5}));
    link.send(ReadCollection, CommandReport::read(0x1F68));
    ASSERT_TRUE(waitUntil([&] { return !window.inputs.empty(); }));

    EXPECT_EQ(keyboard.featureReports(),
              (std::vector<std::string>{"03681f0908070605", "04681f0000000000"}));
    const client::HidInput& reply = window.inputs.front();
    EXPECT_EQ(reply.productId, shared::KeyboardProductId);
    EXPECT_EQ(reply.collection, ReadCollection);
    // The reply repeats the address and the five bytes written before it.
    EXPECT_EQ(reply.bytes, (std::array<std::uint8_t, ReportLength>{ReplyInputReportId, 0x68, 0x1F,
                                                                   9, 8, 7, 6, 5}));
}

namespace {

// A keyboard and the emulator behind it: the devices against an emulator process, or the
// emulated keyboard in this process.
struct Rig {
    // The keyboard the client is built on, a way to send the emulator a verb list (true on
    // success), and the feature reports it has received, as hex.
    client::Keyboard& keyboard;
    std::function<bool(const std::vector<std::string>&)> tell;
    std::function<std::vector<std::string>()> featureReports;
};

enum class Through { Devices, InProcess };

void PrintTo(Through through, std::ostream* out) {
    *out << (through == Through::Devices ? "devices" : "inProcess");
}

class KeyboardsAgree : public KeyboardDriver, public testing::WithParamInterface<Through> {
  protected:
    // The lambdas capture this, so a Rig is usable only while the fixture lives. The Devices case
    // uses the fixture's devices and starts an emulator process named "agree".
    Rig rig() {
        if (GetParam() == Through::Devices) {
            emulator.emplace("agree");
            return {devices, [this](const auto& verb) { return emulator->tell(verb); },
                    [this] { return emulator->featureReports(); }};
        }
        return {inProcess, [this](const auto& verb) { return inProcess.tell(verb); },
                [this] { return inProcess.featureReports(); }};
    }

    // Optional, so only the Devices case starts a process.
    std::optional<testsupport::RunningEmulator> emulator;
    testsupport::InProcessKeyboard inProcess;
};

// A key-event report with the code in byte 3; code 0 is what the tests expect for the release.
std::array<std::uint8_t, ReportLength> launchEvent(std::uint8_t code) {
    return {EventInputReportId, 0, 0, code, 0, 0, 0, 0};
}

}  // namespace

// The window tests run against the keyboard in process: it must tell a window what the devices
// tell it, in the same order, and receive the same reports.
TEST_P(KeyboardsAgree, WindowHearsTheSameMessagesAndTheDeviceTheSameReports) {
    const Rig keyboard = rig();
    // A client of its own on the rig's keyboard; the fixture's client plays no part here.
    client::KeyboardClient through{window, keyboard.keyboard,
                                   []() -> Transfer& { throw std::logic_error("none"); }};
    through.startDriver();
    // Presence must reach the window through the event loop, never from inside startDriver.
    EXPECT_TRUE(window.presence.empty()) << "told before the event loop turned";
    ASSERT_TRUE(waitUntil([&] { return !window.presence.empty(); }));
    ASSERT_EQ(window.presence, std::vector<bool>{true});
    through.startInputWatch();

    // Only three bytes are written, and the expected report pads the remaining data bytes with
    // zeros.
    keyboard.keyboard.commands().send(WriteCollection, CommandReport::write(0x1F68, {9, 8, 7}));
    keyboard.keyboard.commands().send(ReadCollection, CommandReport::read(0x1F68));
    // Replies, too, must come later through the event loop, not from inside send.
    EXPECT_TRUE(window.inputs.empty()) << "delivered inside the send";
    ASSERT_TRUE(waitUntil([&] { return !window.inputs.empty(); }));
    EXPECT_EQ(keyboard.featureReports(),
              (std::vector<std::string>{"03681f0908070000", "04681f0000000000"}));
    EXPECT_EQ(window.inputs.front(),
              (client::HidInput{shared::KeyboardProductId,
                                ReadCollection,
                                {ReplyInputReportId, 0x68, 0x1F, 9, 8, 7, 0, 0},
                                shared::KeyboardVendorId}));

    // Profile 2, hotkey 3: pressed and released on the notice collection.
    window.inputs.clear();
    ASSERT_TRUE(keyboard.tell({"press-launch", "0xA8"}));
    ASSERT_TRUE(waitUntil([&] { return window.inputs.size() >= 2; }));
    EXPECT_EQ(window.inputs[0], (client::HidInput{shared::KeyboardProductId, NoticeCollection,
                                                  launchEvent(0xA8), shared::KeyboardVendorId}));
    EXPECT_EQ(window.inputs[1], (client::HidInput{shared::KeyboardProductId, NoticeCollection,
                                                  launchEvent(0), shared::KeyboardVendorId}));

    // Unplugging and then plugging must add absent and then present, after the first present.
    ASSERT_TRUE(keyboard.tell({"unplug"}));
    ASSERT_TRUE(waitUntil([&] { return window.presence.size() == 2; }));
    ASSERT_TRUE(keyboard.tell({"plug"}));
    ASSERT_TRUE(waitUntil([&] { return window.presence.size() == 3; }));
    EXPECT_EQ(window.presence, (std::vector<bool>{true, false, true}));
}

INSTANTIATE_TEST_SUITE_P(Keyboards, KeyboardsAgree,
                         testing::Values(Through::Devices, Through::InProcess),
                         [](const testing::TestParamInfo<Through>& tested) {
                             // These names become the suffixes of the test names.
                             return tested.param == Through::Devices ? "devices" : "inProcess";
                         });
