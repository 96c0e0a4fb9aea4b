/*
 * Watches one subsystem for hot-plug events through a libudev netlink monitor and turns them into
 * HotplugEvents. The constructor creates the udev context and the monitor, adds the subsystem
 * filter and enables receiving. If any step fails, it logs and returns with fd_ still -1, and
 * drain then reports nothing. drain takes every queued device, keeps only adds and removes that
 * have a device node, and releases each device. The destructor releases whatever the constructor
 * managed to create.
 */
#include "device/UdevMonitor.h"

#include <libudev.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "device/HidrawDebugLog.h"

namespace device {
namespace {

// Null and any action other than "add" or "remove" (for example "change") give nullopt, so drain
// drops those events.
std::optional<HotplugEvent::Kind> kindOf(const char* action) {
    if (action == nullptr) return std::nullopt;
    const std::string_view name = action;
    if (name == "add") return HotplugEvent::Kind::Added;
    if (name == "remove") return HotplugEvent::Kind::Removed;
    return std::nullopt;
}

}  // namespace

UdevMonitor::UdevMonitor(const std::string& subsystem) {
    udev_ = udev_new();
    if (udev_ == nullptr) {
        HidrawDebugLog::writeErrno("udev_new failed, no hot-plug", errno);
        return;
    }
    // Without udevd nobody forwards the kernel's events to the "udev" source; listen to the kernel
    // directly then (a bare system, a test machine).
    const char* source = ::access("/run/udev/control", F_OK) == 0 ? "udev" : "kernel";
    monitor_ = udev_monitor_new_from_netlink(udev_, source);
    if (monitor_ == nullptr) {
        HidrawDebugLog::writeErrno("no udev monitor, no hot-plug", errno);
        return;
    }
    const int filtered =
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, subsystem.c_str(), nullptr);
    if (filtered < 0 || udev_monitor_enable_receiving(monitor_) < 0) {
        HidrawDebugLog::write("udev monitor would not start receiving, no hot-plug");
        return;
    }
    // fd_ is set only after every step has succeeded. The monitor may still exist while fd_ is -1,
    // and the destructor frees it either way.
    fd_ = udev_monitor_get_fd(monitor_);
}

UdevMonitor::~UdevMonitor() {
    if (monitor_ != nullptr) udev_monitor_unref(monitor_);
    if (udev_ != nullptr) udev_unref(udev_);
}

std::vector<HotplugEvent> UdevMonitor::drain() {
    std::vector<HotplugEvent> events;
    if (fd_ < 0) return events;
    // The monitor's socket is non-blocking, so this stops when nothing more waits.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const auto kind = kindOf(udev_device_get_action(device));
        const char* node = udev_device_get_devnode(device);
        // Events without a device node are skipped, as are events whose action was dropped.
        if (kind && node != nullptr) events.push_back({*kind, node});
        // The device is released only after its node string has been handed to the event.
        udev_device_unref(device);
    }
    return events;
}

}  // namespace device
