#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "device/EmulatorRuntime.h"
#include "device/EmulatorWire.h"
#include "stormemu/SocketClient.h"

namespace stormemu::test {

namespace wire = device::wire;

// A client of a running emulator that waits for the packet it expects, up to a generous
// timeout, and fails the test when something else or nothing arrives.
class TestClient {
  public:
    static constexpr std::chrono::seconds Patience{10};

    explicit TestClient(std::string_view name = device::EmulatorRuntime::DefaultName)
        : socket_(device::EmulatorRuntime::socketPath(name)) {}

    void send(const wire::Packet& packet) { ASSERT_TRUE(socket_.send(packet)); }

    wire::Packet next() {
        auto packet = socket_.receive(Patience);
        EXPECT_TRUE(packet) << "nothing arrived";
        return packet.value_or(wire::Packet{});
    }

    // Subscribes, and knows the emulator has taken it in once the Hello after it is answered.
    void subscribe() {
        send(wire::subscribe());
        send(wire::hello());
        next();
    }

    std::vector<std::uint8_t> nextInput() {
        const auto report = wire::decodeInput(next());
        EXPECT_TRUE(report) << "expected an input report";
        return report.value_or(std::vector<std::uint8_t>{});
    }

    wire::FeatureRequest setFeature(std::uint32_t request,
                                    const std::vector<std::uint8_t>& report) {
        send(wire::setFeature(request, report));
        const auto done = wire::decodeSetFeatureDone(next());
        EXPECT_TRUE(done && done->request == request) << "expected SetFeatureDone " << request;
        return done.value_or(wire::FeatureRequest{});
    }

    wire::FeatureRequest getFeature(std::uint32_t request, std::uint8_t id, std::uint16_t length) {
        send(wire::getFeature(request, id, length));
        const auto data = wire::decodeFeatureData(next());
        EXPECT_TRUE(data && data->request == request) << "expected FeatureData " << request;
        return data.value_or(wire::FeatureRequest{});
    }

    // Skips what else arrives first, such as Removed when the line unplugs the device.
    wire::ControlMessage control(std::string_view line) {
        send(wire::control(line));
        const auto packet = socket_.receive(wire::PacketType::ControlReply, Patience);
        const auto reply = packet ? wire::decodeControlReply(*packet) : std::nullopt;
        EXPECT_TRUE(reply) << "expected a ControlReply to " << line;
        return reply.value_or(wire::ControlMessage{false, {}});
    }

    std::optional<wire::PacketType> nextType() { return wire::typeOf(next()); }

  private:
    SocketClient socket_;
};

}  // namespace stormemu::test
