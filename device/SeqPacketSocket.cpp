/*
 * Connects to a Unix SOCK_SEQPACKET listener and owns the resulting descriptor, which can be moved
 * between owners and is closed when the owner is destroyed. connect refuses a path too long for
 * sun_path and a listener whose peer credentials show another user. send retries after an
 * interruption and, when the nonblocking socket is full, waits up to a second for room before each
 * retry. receive polls for up to the caller's timeout, then reads one whole packet into a buffer
 * sized to wire::MaxPacketSize and trims the buffer to what arrived.
 */
#include "device/SeqPacketSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "device/EmulatorWire.h"
#include "device/HidrawDebugLog.h"

namespace device {

std::optional<SeqPacketSocket> SeqPacketSocket::connect(const std::filesystem::path& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    // The check uses >= because sun_path also needs room for the terminating NUL. With a 108-byte
    // sun_path, a 107-character path fits and a 108-character one does not.
    if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return std::nullopt;
    // The descriptor is wrapped before connect, so every early return below closes it through the
    // destructor.
    SeqPacketSocket socket(fd);
    // A local connect completes at once or fails at once; nonblocking only for the receives.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return std::nullopt;
    // Only an emulator of our own user may pose as our keyboard.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) {
        HidrawDebugLog::write(path + ": listener belongs to another user; not used");
        return std::nullopt;
    }
    // Returning moves the descriptor into the optional and leaves the local at -1, so the local's
    // destructor closes nothing.
    return socket;
}

SeqPacketSocket::SeqPacketSocket(SeqPacketSocket&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

SeqPacketSocket& SeqPacketSocket::operator=(SeqPacketSocket&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

SeqPacketSocket::~SeqPacketSocket() {
    if (fd_ >= 0) ::close(fd_);
}

bool SeqPacketSocket::send(std::span<const std::uint8_t> packet) {
    for (;;) {
        // With MSG_NOSIGNAL a vanished peer gives an EPIPE error here instead of a SIGPIPE that
        // would end the process.
        const ssize_t sent = ::send(fd_, packet.data(), packet.size(), MSG_NOSIGNAL);
        // A seqpacket send goes out whole or fails. Any other count, or any other error, falls
        // through to return false.
        if (sent == static_cast<ssize_t>(packet.size())) return true;
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno == EAGAIN) {
            pollfd waiter{fd_, POLLOUT, 0};
            // Each retry waits up to 1000 ms for room. A timeout or a poll error ends in false.
            if (::poll(&waiter, 1, 1000) > 0) continue;
        }
        return false;
    }
}

SeqPacketSocket::Receive SeqPacketSocket::receive(std::vector<std::uint8_t>& packet,
                                                  std::chrono::milliseconds timeout) {
    pollfd waiter{fd_, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&waiter, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) return Receive::NothingYet;
    // A poll error other than EINTR counts as a dead connection. A hang-up instead makes poll
    // report ready, and the recv below then returns 0.
    if (ready < 0) return Receive::Closed;

    packet.resize(wire::MaxPacketSize);
    ssize_t received = 0;
    do {
        // A seqpacket packet longer than the buffer would be cut off and its tail lost, which is
        // why the buffer is sized to the largest wire packet first.
        received = ::recv(fd_, packet.data(), packet.size(), 0);
    } while (received < 0 && errno == EINTR);
    // Readiness can be reported without a packet to read, so this is "try again", not an error.
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Receive::NothingYet;
    // Zero bytes means the peer shut the connection down in order.
    if (received <= 0) return Receive::Closed;
    packet.resize(static_cast<std::size_t>(received));
    return Receive::Packet;
}

}  // namespace device
