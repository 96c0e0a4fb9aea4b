#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "device/EmulatorWire.h"

namespace stormemu {

using ClientId = std::uint64_t;

// The emulator's listening SOCK_SEQPACKET socket and its clients: accepts, reads whole packets,
// and queues outgoing packets per client so a slow reader never loses one.
class SocketServer {
  public:
    using PacketHandler = std::function<void(ClientId, std::span<const std::uint8_t>)>;

    // Creates the folder (0700) and the socket (0600). Replaces a stale socket; throws
    // std::runtime_error when a live emulator answers on it or anything else fails.
    explicit SocketServer(std::filesystem::path path);
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    void addPollFds(std::vector<pollfd>& fds) const;
    // Accepts, reads and writes as poll reported; every packet read goes to onPacket.
    void handle(std::span<const pollfd> fds, const PacketHandler& onPacket);

    void send(ClientId client, const device::wire::Packet& packet);
    void sendAll(const device::wire::Packet& packet);
    void sendSubscribers(const device::wire::Packet& packet);
    // Counts bytes held back for a client elsewhere (answers delayed on purpose) against its
    // bounds, as if they waited in its queue. False when the client is gone, or cut off for them.
    bool hold(ClientId client, std::size_t bytes);
    // Held bytes about to be sent, or dropped.
    void release(ClientId client, std::size_t bytes);
    void subscribe(ClientId client);
    bool hasSubscribers() const;
    const std::filesystem::path& path() const { return path_; }

  private:
    struct Client {
        ClientId id = 0;
        int fd = -1;
        bool subscribed = false;
        std::deque<device::wire::Packet> outbox;
        std::size_t outboxBytes = 0;
        std::size_t heldBytes = 0;

        std::size_t waiting() const { return outboxBytes + heldBytes; }
    };

    void listenOn();
    void acceptClients();
    void refuseOneClient();
    void receive(Client& client, const PacketHandler& onPacket);
    Client* find(ClientId id);
    void queue(Client& client, const device::wire::Packet& packet);
    void cutOff(Client& client);
    void flush(Client& client);
    void dropFurthestBehindWhileOverLimit();
    void close(Client& client);
    void removeClosed();

    std::filesystem::path path_;
    int listenFd_ = -1;
    int spareFd_ = -1;
    ino_t inode_ = 0;
    ClientId nextId_ = 1;
    std::vector<Client> clients_;
};

}  // namespace stormemu
