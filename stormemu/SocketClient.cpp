#include "stormemu/SocketClient.h"

#include <stdexcept>
#include <string>

namespace stormemu {
namespace {

device::SeqPacketSocket connected(const std::filesystem::path& path) {
    auto socket = device::SeqPacketSocket::connect(path);
    if (!socket) throw std::runtime_error("no emulator runs on " + path.string());
    return std::move(*socket);
}

}  // namespace

using Clock = std::chrono::steady_clock;

SocketClient::SocketClient(const std::filesystem::path& path) : socket_(connected(path)) {}

bool SocketClient::send(std::span<const std::uint8_t> packet) {
    return socket_.send(packet);
}

std::optional<device::wire::Packet> SocketClient::receive(std::chrono::milliseconds timeout) {
    device::wire::Packet packet;
    if (socket_.receive(packet, timeout) != device::SeqPacketSocket::Receive::Packet)
        return std::nullopt;
    return packet;
}

std::optional<device::wire::Packet> SocketClient::receive(device::wire::PacketType type,
                                                          std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        auto packet = receive(std::max(left, std::chrono::milliseconds(0)));
        if (!packet || device::wire::typeOf(*packet) == type) return packet;
    }
}

}  // namespace stormemu
