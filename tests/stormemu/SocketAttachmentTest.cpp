#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "EmulatorFixture.h"
#include "device/KeyboardReportDescriptor.h"
#include "shared/BuildSettings.h"

namespace stormemu::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lets a running process open only `headroom` more descriptors: the limit goes just past that
// many free numbers, whatever it holds, inherited ones included.
void limitDescriptors(pid_t pid, int headroom) {
    std::set<int> open;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        open.insert(std::stoi(entry.path().filename().string()));
    }
    int limit = 0;
    for (int free = 0; free < headroom; ++limit) {
        if (!open.contains(limit)) ++free;
    }
    rlimit current{};
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, nullptr, &current), 0);
    current.rlim_cur = static_cast<rlim_t>(limit);
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &current, nullptr), 0);
}

enum class Greeting { Answered, HungUp, LeftWaiting };

// What a Hello on a connection of its own gets.
Greeting greet(device::SeqPacketSocket& connection) {
    if (!connection.send(wire::hello())) return Greeting::HungUp;
    std::vector<std::uint8_t> packet;
    switch (connection.receive(packet, TestClient::Patience)) {
        case device::SeqPacketSocket::Receive::Packet:
            return wire::typeOf(packet) == wire::PacketType::Device ? Greeting::Answered
                                                                    : Greeting::LeftWaiting;
        case device::SeqPacketSocket::Receive::Closed:
            return Greeting::HungUp;
        case device::SeqPacketSocket::Receive::NothingYet:
            break;
    }
    return Greeting::LeftWaiting;
}

std::size_t occurrences(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class SocketAttachmentTest : public EmulatorFixture {
  protected:
    void SetUp() override {
        EmulatorFixture::SetUp();
        emulator = start();
    }
    std::unique_ptr<RunningEmulator> emulator;
};

TEST_F(SocketAttachmentTest, EverySubscriberReceivesEveryInputReportInOrder) {
    TestClient first;
    TestClient second;
    TestClient bystander;  // never subscribes
    first.subscribe();
    second.subscribe();

    TestClient steering;
    for (const char* line : {"press-launch 0x98", "media next", "profile 2", "fan on"}) {
        ASSERT_TRUE(steering.control(line).ok) << line;
    }
    const std::vector<Bytes> expected{
        {2, 0, 0, 0x98, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}, {1, 0x10}, {1, 0},
        {2, 0, 4, 0, 0, 0, 0, 0},    {2, 0, 4, 0, 0, 0, 0, 0}};
    for (TestClient* client : {&first, &second}) {
        for (const Bytes& report : expected) EXPECT_EQ(client->nextInput(), report);
    }
    // Packets to one connection keep their order, so no input came before this answer.
    bystander.send(wire::hello());
    EXPECT_EQ(bystander.nextType(), wire::PacketType::Device);
}

TEST_F(SocketAttachmentTest, AReadThroughOneClientIsAnsweredToEverySubscriber) {
    TestClient writer;
    TestClient other;
    writer.subscribe();
    other.subscribe();

    EXPECT_TRUE(writer.setFeature(7, {3, 0x36, 0x0B, 1, 2, 3, 4, 5}).ok);  // 2870
    const std::vector<std::pair<Bytes, Bytes>> reads{
        {{4, 0x38, 0x0B, 0, 0, 0, 0, 0}, {4, 0x38, 0x0B, 3, 4, 5, 0, 0}},
        {{4, 0xFF, 0xFF, 0, 0, 0, 0, 0}, {4, 0xFF, 0xFF, 0, 0, 1, 0, 0}},
    };
    std::uint32_t request = 8;
    for (const auto& [read, reply] : reads) {
        EXPECT_TRUE(writer.setFeature(request++, read).ok);
        EXPECT_EQ(writer.nextInput(), reply);
        EXPECT_EQ(other.nextInput(), reply);
    }

    const auto lastRead = other.getFeature(20, 4, 8);
    EXPECT_TRUE(lastRead.ok);
    EXPECT_EQ(lastRead.report, (Bytes{4, 0xFF, 0xFF, 0, 0, 0, 0, 0}));
    EXPECT_EQ(other.getFeature(21, 3, 3).report, (Bytes{3, 0x36, 0x0B}));
    EXPECT_EQ(other.getFeature(22, 9, 8).report, (Bytes{9, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SocketAttachmentTest, BadPacketsAndReportsGetAClearAnswerOrAreIgnored) {
    TestClient client;
    EXPECT_FALSE(client.setFeature(1, {3, 4, 0}).ok);                 // short report
    EXPECT_FALSE(client.setFeature(2, {9, 4, 0, 1, 2, 3, 4, 5}).ok);  // unknown id
    client.send({0x77, 1, 2});                                        // unknown packet type
    client.send({static_cast<std::uint8_t>(wire::PacketType::SetFeature), 1});  // malformed
    client.send(wire::input(Bytes{1, 2}));  // emulator-to-client packet
    EXPECT_EQ(client.getFeature(3, 3, 8).report, (Bytes{3, 0, 0, 0, 0, 0, 0, 0}));
    client.send(wire::hello());
    EXPECT_EQ(client.nextType(), wire::PacketType::Device);
}

TEST_F(SocketAttachmentTest, UnplugAndPlugAreAnnouncedToEveryConnection) {
    TestClient subscriber;
    TestClient listener;
    subscriber.subscribe();
    listener.send(wire::hello());
    const auto device = wire::decodeDevice(listener.next());
    ASSERT_TRUE(device);
    EXPECT_EQ(device->vendorId, shared::KeyboardVendorId);
    EXPECT_EQ(device->productId, shared::KeyboardProductId);
    EXPECT_EQ(device->reportDescriptor, Bytes(device::KeyboardReportDescriptor.begin(),
                                              device::KeyboardReportDescriptor.end()));
    EXPECT_FALSE(device->manufacturer.empty());
    EXPECT_FALSE(device->product.empty());

    TestClient steering;
    ASSERT_TRUE(steering.control("unplug").ok);
    EXPECT_EQ(subscriber.nextType(), wire::PacketType::Removed);
    EXPECT_EQ(listener.nextType(), wire::PacketType::Removed);

    EXPECT_FALSE(subscriber.setFeature(1, {3, 4, 0, 1, 2, 3, 4, 5}).ok);
    EXPECT_FALSE(subscriber.setFeature(2, {4, 4, 0, 0, 0, 0, 0, 0}).ok);
    EXPECT_FALSE(subscriber.getFeature(3, 3, 8).ok);
    EXPECT_FALSE(steering.control("media next").ok);
    EXPECT_TRUE(steering.control("profile 3").ok);
    listener.send(wire::hello());
    EXPECT_EQ(listener.nextType(), wire::PacketType::Removed);

    ASSERT_TRUE(steering.control("plug").ok);
    EXPECT_EQ(listener.nextType(), wire::PacketType::Device);
    // Nothing sent while unplugged: the first packet after plugging is Device, and the write
    // refused while unplugged left memory alone.
    EXPECT_EQ(subscriber.nextType(), wire::PacketType::Device);
    EXPECT_TRUE(subscriber.setFeature(4, {4, 4, 0, 0, 0, 0, 0, 0}).ok);
    EXPECT_EQ(subscriber.nextInput(), (Bytes{4, 4, 0, 0, 0, 0, 0, 0}));
}

// Out of descriptors, the emulator takes each waiting connection and hangs up on it at once,
// rather than leave it queued and wake for it again and again; the clients it holds are served
// throughout, and descriptors freed serve new clients.
TEST_F(SocketAttachmentTest, AtItsDescriptorLimitExtraClientsAreHungUpOnAndTheRestServed) {
    limitDescriptors(emulator->pid(), 3);
    std::vector<device::SeqPacketSocket> held;
    Greeting last = Greeting::Answered;
    while (last == Greeting::Answered && held.size() < 64) {
        auto connection = device::SeqPacketSocket::connect(socketPath());
        ASSERT_TRUE(connection);
        last = greet(*connection);
        if (last == Greeting::Answered) held.push_back(std::move(*connection));
    }
    ASSERT_EQ(last, Greeting::HungUp) << held.size() << " clients held";
    ASSERT_FALSE(held.empty());

    std::vector<device::SeqPacketSocket> waitingTogether;
    for (int i = 0; i < 3; ++i) {
        auto connection = device::SeqPacketSocket::connect(socketPath());
        ASSERT_TRUE(connection);
        waitingTogether.push_back(std::move(*connection));
    }
    for (auto& connection : waitingTogether) EXPECT_EQ(greet(connection), Greeting::HungUp);
    for (auto& connection : held) EXPECT_EQ(greet(connection), Greeting::Answered);
    // Written before the emulator went on to answer the clients above.
    EXPECT_EQ(occurrences(emulator->standardError(), "a client was turned away"),
              1 + waitingTogether.size());

    const std::size_t room = held.size();
    held.clear();
    for (std::size_t i = 0; i < room; ++i) {
        auto connection = device::SeqPacketSocket::connect(socketPath());
        ASSERT_TRUE(connection);
        EXPECT_EQ(greet(*connection), Greeting::Answered) << i;
        held.push_back(std::move(*connection));
    }
    // The spare descriptor is back in place: the limit holds as before.
    auto oneTooMany = device::SeqPacketSocket::connect(socketPath());
    ASSERT_TRUE(oneTooMany);
    EXPECT_EQ(greet(*oneTooMany), Greeting::HungUp);
    EXPECT_EQ(emulator->stop(SIGTERM), 0);
}

}  // namespace
}  // namespace stormemu::test
