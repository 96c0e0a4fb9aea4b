#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <string>
#include <vector>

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

namespace {

// A program's client window: its messages go to its own handlers, and each input is unpacked
// while its records live.
class ClientWindow : public QObject, public client::KeyboardEvents {
  public:
    bool event(QEvent* event) override {
        return client::MessageDispatch::dispatch(event, *this) || QObject::event(event);
    }
    void hidInput(std::uintptr_t source, std::intptr_t bytes) override {
        inputs.push_back(client::HidInput::unpack(source, bytes));
    }
    void devicePresent() override { presence.push_back(true); }
    void deviceAbsent() override { presence.push_back(false); }
    void sessionChange(std::uintptr_t) override {}

    std::vector<bool> presence;
    std::vector<client::HidInput> inputs;
};

class KeyboardDriver : public testing::Test {
  protected:
    // Runs the event loop until the condition holds or the time is up.
    template <typename Condition>
    static bool waitUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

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
    const Case cases[] = {{"the keyboard", {}, true},
                          {"another vendor's device", {"--vendor", "0x1111"}, false},
                          {"another product", {"--product", "0x0777"}, false}};
    for (const Case& c : cases) {
        testsupport::RunningEmulator device("device", c.emulatorArgs);
        window.presence.clear();
        client.startDriver();
        ASSERT_TRUE(waitUntil([&] { return !window.presence.empty(); })) << c.what;
        EXPECT_EQ(window.presence, std::vector<bool>{c.present}) << c.what;
    }
}

TEST_F(KeyboardDriver, LinkWritesAndTheWatchBringsTheReplyUnpacked) {
    testsupport::RunningEmulator keyboard("keyboard");
    client.startDriver();
    ASSERT_TRUE(waitUntil([&] { return !window.presence.empty(); }));
    ASSERT_EQ(window.presence, std::vector<bool>{true});
    client.startInputWatch();

    client::KeyboardLink link;
    link.send(WriteCollection, CommandReport::write(0x1F68, {9, 8, 7, 6, 5}));
    link.send(ReadCollection, CommandReport::read(0x1F68));
    ASSERT_TRUE(waitUntil([&] { return !window.inputs.empty(); }));

    EXPECT_EQ(keyboard.featureReports(),
              (std::vector<std::string>{"03681f0908070605", "04681f0000000000"}));
    const client::HidInput& reply = window.inputs.front();
    EXPECT_EQ(reply.productId, shared::KeyboardProductId);
    EXPECT_EQ(reply.collection, ReadCollection);
    EXPECT_EQ(reply.bytes, (std::array<std::uint8_t, ReportLength>{ReplyInputReportId, 0x68, 0x1F,
                                                                   9, 8, 7, 6, 5}));
}
