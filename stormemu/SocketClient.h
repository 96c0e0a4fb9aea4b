#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>

#include "device/EmulatorWire.h"
#include "device/SeqPacketSocket.h"

namespace stormemu {

// One connection to a running emulator's socket: what the control verbs use to reach it.
class SocketClient {
  public:
    // Throws std::runtime_error saying no emulator runs there when the connection fails.
    explicit SocketClient(const std::filesystem::path& path);

    bool send(std::span<const std::uint8_t> packet);
    // The next packet, or nullopt when none came within the timeout or the emulator left.
    std::optional<device::wire::Packet> receive(std::chrono::milliseconds timeout);
    // Skips packets of other types until one of `type` arrives.
    std::optional<device::wire::Packet> receive(device::wire::PacketType type,
                                                std::chrono::milliseconds timeout);

  private:
    device::SeqPacketSocket socket_;
};

}  // namespace stormemu
