/*
 * Tests the keyboard client against an emulated keyboard through the read-back fixture.
 * deliverThroughClient takes each input the emulated keyboard has waiting, packs it as Rawtap
 * records and hands it to client.inputReport. The virtual clock calls it each time it runs. The
 * client gets the window, the device keyboard and a callback that returns the fixture's transfer.
 * The tests cover a whole read-back, how input reports are decoded by product and collection,
 * arrival and departure, and which session messages reach the transfer.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <optional>

#include "RawtapRecords.h"
#include "ReadBackFixture.h"
#include "VirtualClock.h"
#include "client/DeviceKeyboard.h"
#include "client/KeyboardClient.h"
#include "core/Messages.h"

using namespace stormcrest::core;

namespace {

// The transfer against the emulated keyboard, every reply reaching it as Rawtap's message
// brings it, through the client.
class KeyboardClientTransfer : public ReadBackFixture {
  protected:
    void deliverThroughClient() {
        // The queue is drained in arrival order; the front is copied before pop_front, since a
        // reference to it would dangle once it is popped.
        while (!keyboard.pending.empty()) {
            const Input input = keyboard.pending.front();
            keyboard.pending.pop_front();
            // The records live until the end of the loop body, and wParam and lParam are their
            // addresses, so they stay valid for the whole inputReport call.
            const RawtapRecords records(shared::KeyboardVendorId, input.productId, input.source,
                                        input.bytes);
            client.inputReport(records.wParam(), records.lParam());
        }
    }
    // Present, the start-up step done, and a read-back under way.
    void startReadingKeys() {
        // The flag is cleared before arrival, so a session case that expects 1 proves the message
        // set it and not earlier steps.
        transfer.setReadBackFlag(0);
        client.keyboardArrived();
        // The start-up step must finish, its replies delivered through the client, before the
        // read-back starts. An ASSERT failing here returns only from this helper, though gtest
        // still marks the test failed.
        ASSERT_TRUE(clientClock.runUntilIdle());
        transfer.startReadBack();
        ASSERT_EQ(transfer.phase(), TransferPhase::ReadingKeys);
    }

    QObject window;
    client::DeviceKeyboard devices;
    // The window and devices are declared before the client, so they are built before it is.
    client::KeyboardClient client{window, devices, [this]() -> Transfer& { return transfer; }};
    // Built after the client, so its callback, which hands waiting input to the client, never runs
    // before the client exists.
    VirtualClock clientClock{transfer, [this] { deliverThroughClient(); }};
};

}  // namespace

// The clock runs until nothing is waiting; the flag must stay 0 after a read-back that completes.
TEST_F(KeyboardClientTransfer, ReadBackThroughTheClientFillsEveryRecord) {
    transfer.startReadBack();
    ASSERT_TRUE(clientClock.runUntilIdle());

    expectRecordsMatchKeyboard("through the client");
    EXPECT_EQ(transfer.readBackFlag(), 0);
}

TEST_F(KeyboardClientTransfer, InputReportSaysWhatTheReportHeldForItsProductAndCollection) {
    struct Case {
        const char* what;
        std::uint16_t productId;
        HidCollection collection;
        std::optional<std::uint16_t> replyAddress;
    };
    // The report bytes decode to the address 0x1F68 (bytes 1 and 2, low byte first) and the data 1
    // to 5 after it. Only the keyboard's product on the read collection gives a reply; anything
    // else gives none.
    const Case cases[] = {
        {"the keyboard's reply", shared::KeyboardProductId, ReadCollection, 0x1F68},
        {"another product", 0x0777, ReadCollection, std::nullopt},
        {"another collection", shared::KeyboardProductId, WriteCollection, std::nullopt}};
    for (const Case& c : cases) {
        const RawtapRecords records(shared::KeyboardVendorId, c.productId, c.collection,
                                    {4, 0x68, 0x1F, 1, 2, 3, 4, 5});
        const auto decoded = client.inputReport(records.wParam(), records.lParam());
        // ASSERT, not EXPECT, so a missing reply stops the test before readReply is dereferenced
        // below.
        ASSERT_EQ(decoded.readReply.has_value(), c.replyAddress.has_value()) << c.what;
        if (c.replyAddress) {
            EXPECT_EQ(decoded.readReply->address, *c.replyAddress) << c.what;
            EXPECT_EQ(decoded.readReply->data,
                      (std::array<std::uint8_t, MemoryMap::WriteLength>{1, 2, 3, 4, 5}))
                << c.what;
        }
    }
}

// The notice is set beforehand so the test can see arrival hide it and departure show it again.
// Departure also sets the read-back flag to 1.
TEST_F(KeyboardClientTransfer, ArrivalAndDepartureReachTheTransfer) {
    view.noticeShown = true;
    client.keyboardArrived();
    EXPECT_TRUE(transfer.keyboardPresent());
    EXPECT_FALSE(view.noticeShown);
    EXPECT_EQ(transfer.phase(), TransferPhase::QueryingStatus);

    client.keyboardLeft();
    EXPECT_FALSE(transfer.keyboardPresent());
    EXPECT_TRUE(view.noticeShown);
    EXPECT_EQ(transfer.readBackFlag(), 1);
}

namespace {

// The message number and change value go straight to sessionMessage. stopsReading expects the
// phase to fall back to Idle.
struct SessionCase {
    const char* what;
    std::uint32_t message;
    std::uintptr_t change;
    bool stopsReading;
    std::int32_t readBackFlag;
};

// gtest calls this to print a parameter, so a failure names the case.
void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.what;
}

class KeyboardClientSession : public KeyboardClientTransfer,
                              public testing::WithParamInterface<SessionCase> {};

}  // namespace

// Reading starts first, so that only a disconnect on the session-change number can stop it. Only a
// connect on that number sets the flag to 1. Other changes, and the same changes under other
// numbers, leave the transfer alone.
TEST_P(KeyboardClientSession, OnlyTheSessionChangeReachesTheTransfer) {
    const SessionCase& c = GetParam();
    startReadingKeys();

    client.sessionMessage(c.message, c.change);

    EXPECT_EQ(transfer.phase() == TransferPhase::Idle, c.stopsReading);
    EXPECT_EQ(transfer.readBackFlag(), c.readBackFlag);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeyboardClientSession,
    testing::Values(SessionCase{"disconnected", messages::SessionChangeMessage,
                                messages::SessionDisconnected, true, 0},
                    // A connect asks for the memory to be read back once more.
                    SessionCase{"connected", messages::SessionChangeMessage,
                                messages::SessionConnected, false, 1},
                    SessionCase{"otherChange", messages::SessionChangeMessage, 3, false, 0},
                    SessionCase{"otherMessageDisconnects", messages::SessionChangeMessage + 1,
                                messages::SessionDisconnected, false, 0},
                    SessionCase{"otherMessageConnects", messages::QuitMessage,
                                messages::SessionConnected, false, 0}),
    [](const testing::TestParamInfo<SessionCase>& param) { return param.param.what; });
