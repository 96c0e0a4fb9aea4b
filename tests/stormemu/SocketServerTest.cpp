#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "TempFolder.h"
#include "device/SeqPacketSocket.h"
#include "stormemu/SocketServer.h"

namespace stormemu::test {
namespace {

using namespace std::chrono_literals;

void acceptWaiting(SocketServer& server) {
    std::vector<pollfd> fds;
    server.addPollFds(fds);
    ASSERT_GT(::poll(fds.data(), fds.size(), 1000), 0);
    server.handle(fds, [](ClientId, std::span<const std::uint8_t>) {});
}

// A client that never reads must not make the emulator hold without bound: it is cut off once
// its queue passes a bound in bytes, whatever the size of the packets.
TEST(SocketServerTest, ClientThatNeverReadsIsCutOffByBytesQueued) {
    testsupport::TempFolder temp;
    SocketServer server(temp / "run" / "keyboard.sock");
    auto client = device::SeqPacketSocket::connect(temp / "run" / "keyboard.sock");
    ASSERT_TRUE(client);
    acceptWaiting(server);

    const device::wire::Packet large(60000, 0x5A);
    constexpr std::size_t Sent = 64;  // 3.8 MB, far past what one client may have queued
    for (std::size_t i = 0; i < Sent; ++i) server.sendAll(large);

    std::size_t received = 0;
    std::vector<std::uint8_t> packet;
    device::SeqPacketSocket::Receive outcome;
    while ((outcome = client->receive(packet, 1000ms)) ==
           device::SeqPacketSocket::Receive::Packet) {
        received += packet.size();
    }
    EXPECT_EQ(outcome, device::SeqPacketSocket::Receive::Closed);
    EXPECT_LT(received, Sent * large.size() / 2);
}

// Bytes held back elsewhere for a client (delayed answers) wait for it as much as queued ones:
// they count against its bound until released, and past it the client is cut off.
TEST(SocketServerTest, HeldBytesCountAgainstTheClientsBound) {
    testsupport::TempFolder temp;
    SocketServer server(temp / "run" / "keyboard.sock");
    auto client = device::SeqPacketSocket::connect(temp / "run" / "keyboard.sock");
    ASSERT_TRUE(client);
    acceptWaiting(server);
    constexpr ClientId First = 1;
    constexpr std::size_t Part = 600000;  // two are past the bound of one client

    EXPECT_TRUE(server.hold(First, Part));
    server.release(First, Part);
    EXPECT_TRUE(server.hold(First, Part));
    EXPECT_FALSE(server.hold(First, Part));
    EXPECT_FALSE(server.hold(First, 1));

    std::vector<std::uint8_t> packet;
    EXPECT_EQ(client->receive(packet, 1000ms), device::SeqPacketSocket::Receive::Closed);
}

}  // namespace
}  // namespace stormemu::test
