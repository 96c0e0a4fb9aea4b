#include "stormemu/SocketServer.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/posix/PrivateFolder.h"

namespace stormemu {
namespace {

// A client this far behind is dropped, and so is the furthest behind when all of them together
// hold too much: counted in bytes, as packets differ in size.
constexpr std::size_t MaxOutboxBytes = 1024 * 1024;
constexpr std::size_t MaxQueuedBytes = 16 * 1024 * 1024;
constexpr int MaxPacketsPerWakeup = 64;  // so one busy client cannot starve the rest

sockaddr_un addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path) {
        throw std::runtime_error("socket path too long: " + text);
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

std::runtime_error systemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

bool someoneListens(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) throw systemError("socket");
    const sockaddr_un address = addressOf(path);
    const bool live =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return live;
}

// Whoever can write in the folder could answer in our place: it must be ours alone. Anyone may
// have made /tmp/stormemu-<uid> first.
void makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    const std::string problem = platform::PrivateFolder::ensure(folder);
    if (!problem.empty()) throw std::runtime_error(problem + "; not listening there");
}

// A socket file left by an emulator that died is removed; a live one or another file stays.
void clearStaleSocket(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return;
    if (!S_ISSOCK(info.st_mode)) {
        throw std::runtime_error(path.string() + " exists and is not a socket; not touching it");
    }
    if (someoneListens(path)) {
        throw std::runtime_error("an emulator already runs on " + path.string() +
                                 "; stop it or choose another --name");
    }
    ::unlink(path.c_str());
}

}  // namespace

SocketServer::SocketServer(std::filesystem::path path)
    : path_(std::move(path)), spareFd_(::open("/dev/null", O_RDONLY | O_CLOEXEC)) {
    makeFolder(path_.parent_path());
    clearStaleSocket(path_);
    listenOn();
}

SocketServer::~SocketServer() {
    for (Client& client : clients_) close(client);
    struct stat info {};
    // Only our own socket: a later emulator may have replaced it.
    if (::lstat(path_.c_str(), &info) == 0 && info.st_ino == inode_) ::unlink(path_.c_str());
    ::close(listenFd_);
    if (spareFd_ >= 0) ::close(spareFd_);
}

void SocketServer::listenOn() {
    listenFd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw systemError("socket");
    const sockaddr_un address = addressOf(path_);
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const auto error = systemError("cannot bind " + path_.string());
        ::close(listenFd_);
        throw error;
    }
    struct stat info {};
    if (::chmod(path_.c_str(), 0600) != 0 || ::lstat(path_.c_str(), &info) != 0 ||
        ::listen(listenFd_, 64) != 0) {
        const auto error = systemError("cannot listen on " + path_.string());
        ::unlink(path_.c_str());
        ::close(listenFd_);
        throw error;
    }
    inode_ = info.st_ino;
}

void SocketServer::addPollFds(std::vector<pollfd>& fds) const {
    fds.push_back({listenFd_, POLLIN, 0});
    for (const Client& client : clients_) {
        const short events = static_cast<short>(POLLIN | (client.outbox.empty() ? 0 : POLLOUT));
        fds.push_back({client.fd, events, 0});
    }
}

void SocketServer::handle(std::span<const pollfd> fds, const PacketHandler& onPacket) {
    bool accept = false;
    for (const pollfd& polled : fds) {
        if (polled.revents == 0) continue;
        if (polled.fd == listenFd_) {
            accept = true;
            continue;
        }
        const auto client = std::find_if(clients_.begin(), clients_.end(),
                                         [&](const Client& c) { return c.fd == polled.fd; });
        if (client == clients_.end()) continue;
        if ((polled.revents & POLLOUT) != 0) flush(*client);
        if ((polled.revents & (POLLIN | POLLHUP | POLLERR)) != 0) receive(*client, onPacket);
    }
    removeClosed();
    if (accept) acceptClients();
}

void SocketServer::acceptClients() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            clients_.push_back({nextId_++, fd, false, {}, 0, 0});
            continue;
        }
        if (errno == EMFILE || errno == ENFILE) refuseOneClient();
        return;
    }
}

// With no descriptor left the waiting connection would keep the listening socket readable and
// the loop spinning: the spare descriptor makes room to take it and hang up on it at once.
// accept() says EMFILE before it looks for a connection, so there may be none.
void SocketServer::refuseOneClient() {
    if (spareFd_ >= 0) ::close(spareFd_);
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) ::close(fd);
    spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    std::cerr << "stormemu: no descriptor left; a client was turned away\n";
}

void SocketServer::receive(Client& client, const PacketHandler& onPacket) {
    std::vector<std::uint8_t> buffer(device::wire::MaxPacketSize);
    for (int i = 0; i < MaxPacketsPerWakeup && client.fd >= 0; ++i) {
        const ssize_t size = ::recv(client.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (size < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (size <= 0) {
            close(client);
            return;
        }
        onPacket(client.id, std::span(buffer).first(static_cast<std::size_t>(size)));
    }
}

void SocketServer::send(ClientId id, const device::wire::Packet& packet) {
    for (Client& client : clients_) {
        if (client.id == id) queue(client, packet);
    }
}

void SocketServer::sendAll(const device::wire::Packet& packet) {
    for (Client& client : clients_) queue(client, packet);
}

void SocketServer::sendSubscribers(const device::wire::Packet& packet) {
    for (Client& client : clients_) {
        if (client.subscribed) queue(client, packet);
    }
}

void SocketServer::subscribe(ClientId id) {
    for (Client& client : clients_) {
        if (client.id == id) client.subscribed = true;
    }
}

bool SocketServer::hasSubscribers() const {
    return std::any_of(clients_.begin(), clients_.end(),
                       [](const Client& c) { return c.subscribed && c.fd >= 0; });
}

SocketServer::Client* SocketServer::find(ClientId id) {
    const auto client = std::find_if(clients_.begin(), clients_.end(),
                                     [&](const Client& c) { return c.id == id && c.fd >= 0; });
    return client == clients_.end() ? nullptr : &*client;
}

bool SocketServer::hold(ClientId id, std::size_t bytes) {
    Client* client = find(id);
    if (client == nullptr) return false;
    if (client->waiting() + bytes > MaxOutboxBytes) {
        cutOff(*client);
        return false;
    }
    client->heldBytes += bytes;
    dropFurthestBehindWhileOverLimit();
    return client->fd >= 0;
}

void SocketServer::release(ClientId id, std::size_t bytes) {
    if (Client* client = find(id)) client->heldBytes -= std::min(bytes, client->heldBytes);
}

void SocketServer::queue(Client& client, const device::wire::Packet& packet) {
    if (client.fd < 0) return;
    if (client.waiting() + packet.size() > MaxOutboxBytes) {
        cutOff(client);
        return;
    }
    client.outbox.push_back(packet);
    client.outboxBytes += packet.size();
    flush(client);
    dropFurthestBehindWhileOverLimit();
}

void SocketServer::cutOff(Client& client) {
    std::cerr << "stormemu: client " << client.id << " stopped reading; disconnected\n";
    close(client);
}

void SocketServer::dropFurthestBehindWhileOverLimit() {
    for (;;) {
        std::size_t total = 0;
        Client* furthest = nullptr;
        for (Client& each : clients_) {
            total += each.waiting();
            if (furthest == nullptr || each.waiting() > furthest->waiting()) furthest = &each;
        }
        if (total <= MaxQueuedBytes || furthest == nullptr) return;
        cutOff(*furthest);
    }
}

void SocketServer::flush(Client& client) {
    while (client.fd >= 0 && !client.outbox.empty()) {
        const auto& packet = client.outbox.front();
        if (::send(client.fd, packet.data(), packet.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
            if (errno == EAGAIN || errno == EINTR) return;
            close(client);
            return;
        }
        client.outboxBytes -= packet.size();
        client.outbox.pop_front();
    }
}

void SocketServer::close(Client& client) {
    if (client.fd >= 0) ::close(client.fd);
    client.fd = -1;
    client.outbox.clear();
    client.outboxBytes = 0;
    client.heldBytes = 0;
}

void SocketServer::removeClosed() {
    std::erase_if(clients_, [](const Client& c) { return c.fd < 0; });
}

}  // namespace stormemu
