#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace device {

// A client connection to a Unix SOCK_SEQPACKET socket: one packet per message.
class SeqPacketSocket {
  public:
    enum class Receive { Packet, NothingYet, Closed };

    static std::optional<SeqPacketSocket> connect(const std::filesystem::path& socketPath);

    SeqPacketSocket(SeqPacketSocket&& other) noexcept;
    SeqPacketSocket& operator=(SeqPacketSocket&& other) noexcept;
    SeqPacketSocket(const SeqPacketSocket&) = delete;
    SeqPacketSocket& operator=(const SeqPacketSocket&) = delete;
    ~SeqPacketSocket();

    int fd() const { return fd_; }
    bool send(std::span<const std::uint8_t> packet);
    // Waits up to the timeout (zero: does not wait) for one packet.
    Receive receive(std::vector<std::uint8_t>& packet, std::chrono::milliseconds timeout);

  private:
    explicit SeqPacketSocket(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace device
