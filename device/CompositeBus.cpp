/*
 * Presents several HidBus back ends as one bus. Device lists and hot-plug events are joined in bus
 * order, and open goes to the buses in that order until one returns a port. A single epoll
 * descriptor watches every bus's own hot-plug descriptor; it is made on the first hotplugFd call
 * and closed by the destructor.
 */
#include "device/CompositeBus.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "device/EmulatorBus.h"
#include "device/HidrawBus.h"

namespace device {

CompositeBus::CompositeBus(std::vector<std::unique_ptr<HidBus>> buses) : buses_(std::move(buses)) {}

CompositeBus::~CompositeBus() {
    if (epoll_ >= 0) ::close(epoll_);
}

std::unique_ptr<HidBus> CompositeBus::createDefault() {
    const char* chosen = std::getenv("STORMCREST_HID_BUSES");
    // Names are matched as substrings, so order and separators do not matter: "emulator" alone
    // gives only the emulator bus, while an unset or empty variable gives both, hidraw first.
    const std::string_view names =
        chosen != nullptr && *chosen != '\0' ? chosen : "hidraw,emulator";
    std::vector<std::unique_ptr<HidBus>> buses;
    if (names.find("hidraw") != std::string_view::npos)
        buses.push_back(std::make_unique<HidrawBus>());
    if (names.find("emulator") != std::string_view::npos)
        buses.push_back(std::make_unique<EmulatorBus>());
    return std::make_unique<CompositeBus>(std::move(buses));
}

std::vector<HidDeviceInfo> CompositeBus::devices() {
    std::vector<HidDeviceInfo> all;
    for (auto& bus : buses_) {
        auto devices = bus->devices();
        all.insert(all.end(), std::make_move_iterator(devices.begin()),
                   std::make_move_iterator(devices.end()));
    }
    return all;
}

std::unique_ptr<HidPort> CompositeBus::open(const std::string& nodePath) {
    for (auto& bus : buses_) {
        // The first bus that returns a port wins, and later buses are not asked.
        if (auto port = bus->open(nodePath)) return port;
    }
    return nullptr;
}

int CompositeBus::hotplugFd() {
    if (epoll_ >= 0) return epoll_;
    // Made only on the first call; later calls return the same descriptor, so each bus is
    // registered once.
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    for (auto& bus : buses_) {
        const int fd = bus->hotplugFd();
        // A negative descriptor means the bus offers no hot-plug source, so it is left out of the
        // set.
        if (fd < 0) continue;
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    }
    return epoll_;
}

std::vector<HotplugEvent> CompositeBus::readHotplugEvents() {
    std::vector<HotplugEvent> all;
    for (auto& bus : buses_) {
        auto events = bus->readHotplugEvents();
        all.insert(all.end(), events.begin(), events.end());
    }
    return all;
}

}  // namespace device
