/*
 * Finds emulated keyboards as ".sock" files in one folder and reports them coming and going.
 * startWatching runs lazily from hotplugFd or readHotplugEvents. It sets up an inotify watch on
 * the folder plus one monitor connection per socket, all behind one epoll descriptor.
 * readHotplugEvents then drains the folder events and each monitor's packets into Added and
 * Removed events, keyed by the node path: the emulator prefix followed by the socket path.
 */
#include "device/EmulatorBus.h"

#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "device/EmulatorPort.h"
#include "device/EmulatorRuntime.h"

namespace device {
namespace {

constexpr std::string_view SocketSuffix = ".sock";

// At least one character must come before ".sock", so a file named only ".sock" is ignored.
bool isSocketName(std::string_view name) {
    return name.size() > SocketSuffix.size() && name.ends_with(SocketSuffix);
}

void addToEpoll(int epoll, int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
}

// An emulator creates its socket a moment before it listens; give it that moment.
std::optional<SeqPacketSocket> connectSoon(const std::filesystem::path& socketPath) {
    // 40 attempts 5 ms apart bound the wait to about 200 ms plus the time of the connects
    // themselves.
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (auto socket = SeqPacketSocket::connect(socketPath)) return socket;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

}  // namespace

EmulatorBus::EmulatorBus() : EmulatorBus(EmulatorRuntime::folder()) {}

EmulatorBus::EmulatorBus(std::filesystem::path folder) : folder_(std::move(folder)) {}

EmulatorBus::~EmulatorBus() {
    monitors_.clear();
    if (inotify_ >= 0) ::close(inotify_);
    if (epoll_ >= 0) ::close(epoll_);
}

std::string EmulatorBus::nodePathOf(const std::filesystem::path& socketPath) {
    return std::string(EmulatorRuntime::NodePrefix) + socketPath.string();
}

// A missing or unreadable folder gives an empty list instead of throwing at construction. Sorting
// gives devices() and the startup scan a stable order.
std::vector<std::filesystem::path> EmulatorBus::socketFiles() const {
    std::vector<std::filesystem::path> sockets;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (isSocketName(entry.path().filename().string())) sockets.push_back(entry.path());
    }
    std::sort(sockets.begin(), sockets.end());
    return sockets;
}

std::vector<HidDeviceInfo> EmulatorBus::devices() {
    std::vector<HidDeviceInfo> found;
    for (const auto& socketPath : socketFiles()) {
        // Each call opens a fresh connection used only for this question, separate from any
        // monitor connection.
        auto socket = SeqPacketSocket::connect(socketPath);
        if (!socket) continue;  // left behind by an emulator that ended
        auto device = EmulatorPort::describe(*socket);
        if (!device) continue;  // unplugged
        found.push_back({nodePathOf(socketPath), device->vendorId, device->productId,
                         device->version, std::move(device->reportDescriptor), true});
    }
    return found;
}

std::unique_ptr<HidPort> EmulatorBus::open(const std::string& nodePath) {
    // Paths without the emulator prefix give nullptr; for the rest, the text after the prefix is
    // the socket path.
    if (!nodePath.starts_with(EmulatorRuntime::NodePrefix)) return nullptr;
    return EmulatorPort::open(nodePath.substr(EmulatorRuntime::NodePrefix.size()));
}

// Returns at once when already set up. The folder is created first because the inotify watch
// cannot be added to a missing path. Failures to create it or set its mode are ignored, and only
// the inotify setup decides the result.
bool EmulatorBus::startWatching() {
    if (epoll_ >= 0) return true;
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    ::chmod(folder_.c_str(), 0700);
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) return false;
    if (::inotify_add_watch(inotify_, folder_.c_str(),
                            IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM) < 0) {
        ::close(inotify_);
        inotify_ = -1;
        return false;
    }
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    addToEpoll(epoll_, inotify_);
    // Sockets already present are monitored without Added events and with a single connect
    // attempt.
    for (const auto& socketPath : socketFiles()) watchSocket(socketPath, nullptr);
    return true;
}

int EmulatorBus::hotplugFd() {
    return startWatching() ? epoll_ : -1;
}

// A socket already monitored is skipped, so a create and a move-in of the same name give one
// event. With events, the socket has just appeared and connectSoon waits for it to listen;
// without, it comes from the startup scan. The monitor is kept even when the keyboard is
// unplugged, so a later Device packet can mark it present.
void EmulatorBus::watchSocket(const std::filesystem::path& socketPath,
                              std::vector<HotplugEvent>* events) {
    const std::string nodePath = nodePathOf(socketPath);
    if (monitors_.contains(nodePath)) return;
    auto socket = events ? connectSoon(socketPath) : SeqPacketSocket::connect(socketPath);
    if (!socket) return;
    const bool present = EmulatorPort::describe(*socket).has_value();
    addToEpoll(epoll_, socket->fd());
    monitors_.emplace(nodePath, Monitor{std::move(*socket), present});
    if (events && present) events->push_back({HotplugEvent::Kind::Added, nodePath});
}

// Removed is reported only for a device that was present, so an unplugged one disappears silently.
// Its socket leaves the epoll set before the map entry holding it is erased.
void EmulatorBus::forgetSocket(const std::string& nodePath, std::vector<HotplugEvent>& events) {
    const auto found = monitors_.find(nodePath);
    if (found == monitors_.end()) return;
    if (found->second.present) events.push_back({HotplugEvent::Kind::Removed, nodePath});
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, found->second.socket.fd(), nullptr);
    monitors_.erase(found);
}

void EmulatorBus::drainFolderEvents(std::vector<HotplugEvent>& events) {
    // Aligned so the bytes can be read as inotify_event records, each the fixed header followed by
    // len bytes of name.
    alignas(inotify_event) std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
        // The descriptor is non-blocking, so read fails once the queue is empty, which ends the
        // loop.
        if (length <= 0) return;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // Nameless events and non-socket files are skipped; any mask other than create or
            // move-in counts as a removal.
            if (event->len == 0 || !isSocketName(event->name)) continue;
            const auto socketPath = folder_ / event->name;
            if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                watchSocket(socketPath, &events);
            } else {
                forgetSocket(nodePathOf(socketPath), events);
            }
        }
    }
}

// Reads every waiting packet without blocking. Device marks the keyboard present, Removed marks it
// absent, and other packet types keep the state. Only a change yields an event, so two Device
// packets in a row give one Added. A closed connection forgets the socket, with Removed if it was
// present.
void EmulatorBus::drainMonitor(const std::string& nodePath, std::vector<HotplugEvent>& events) {
    Monitor& monitor = monitors_.at(nodePath);
    std::vector<std::uint8_t> packet;
    for (;;) {
        const auto received = monitor.socket.receive(packet, std::chrono::milliseconds{0});
        if (received == SeqPacketSocket::Receive::NothingYet) return;
        if (received == SeqPacketSocket::Receive::Closed) {
            forgetSocket(nodePath, events);
            return;
        }
        const auto type = wire::typeOf(packet);
        const bool nowPresent = type == wire::PacketType::Device    ? true
                                : type == wire::PacketType::Removed ? false
                                                                    : monitor.present;
        if (nowPresent != monitor.present) {
            monitor.present = nowPresent;
            events.push_back(
                {nowPresent ? HotplugEvent::Kind::Added : HotplugEvent::Kind::Removed, nodePath});
        }
    }
}

std::vector<HotplugEvent> EmulatorBus::readHotplugEvents() {
    std::vector<HotplugEvent> events;
    if (!startWatching()) return events;
    // Only whether entries are ready matters here. The zero timeout makes the check non-blocking,
    // and anything that arrived during a pass sends the loop round again.
    std::array<epoll_event, 16> ready{};
    // Drain until the epoll descriptor is quiet, so it signals again only on a new event.
    do {
        drainFolderEvents(events);
        // Keys are copied first because drainMonitor can erase the entry being drained through
        // forgetSocket, which would break iteration over the map. The contains check skips entries
        // already gone.
        std::vector<std::string> nodePaths;
        for (const auto& [nodePath, monitor] : monitors_) nodePaths.push_back(nodePath);
        for (const auto& nodePath : nodePaths) {
            if (monitors_.contains(nodePath)) drainMonitor(nodePath, events);
        }
    } while (::epoll_wait(epoll_, ready.data(), static_cast<int>(ready.size()), 0) > 0);
    return events;
}

}  // namespace device
