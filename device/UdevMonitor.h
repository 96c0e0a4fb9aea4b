#pragma once

#include <string>
#include <vector>

#include "device/HotplugEvent.h"

struct udev;
struct udev_monitor;

namespace device {

// A libudev monitor on one subsystem, fed by udev's netlink source (events after udev has made
// the device node). Without udevd it listens to the kernel's own events; without netlink at all
// (some containers) fd() is -1.
class UdevMonitor {
  public:
    explicit UdevMonitor(const std::string& subsystem);
    ~UdevMonitor();
    UdevMonitor(const UdevMonitor&) = delete;
    UdevMonitor& operator=(const UdevMonitor&) = delete;

    int fd() const { return fd_; }
    // Every event waiting, without blocking: "add" and "remove" with their device node; other
    // actions are dropped.
    std::vector<HotplugEvent> drain();

  private:
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    int fd_ = -1;
};

}  // namespace device
