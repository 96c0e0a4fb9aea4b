/*
 * Lists hidraw devices by scanning the sysfs class folder, sorting the node names by number and
 * describing each node from sysfs attribute files through HidrawSysfs, so no node has to be opened
 * for use to be listed. Each node is still test-opened once, which only sets the openable flag.
 * open() hands the node and its sysfs device folder to HidrawPort. Hot-plug goes to a UdevMonitor
 * that is built on the first hotplugFd or readHotplugEvents call, so a bus that is only listed
 * never creates one.
 */
#include "device/HidrawBus.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "device/HidrawDebugLog.h"
#include "device/HidrawPort.h"
#include "device/HidrawSysfs.h"

namespace device {
namespace {

// A uevent longer than this reads as nullopt, and describe then leaves the device out.
constexpr std::size_t UeventLimit = 64 * 1024;

// Opening is the only sure test: permissions, ACLs and security modules all have a say.
bool canOpenReadWrite(const std::filesystem::path& node) {
    const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved before building the message, because the string allocation may change it.
        const int error = errno;
        HidrawDebugLog::writeErrno("cannot open " + node.string(), error);
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

HidrawBus::HidrawBus() : HidrawBus("/sys/class/hidraw", "/dev") {}

HidrawBus::HidrawBus(std::filesystem::path sysfsRoot, std::filesystem::path devRoot)
    : sysfsRoot_(std::move(sysfsRoot)), devRoot_(std::move(devRoot)) {}

HidrawBus::~HidrawBus() = default;

std::vector<std::string> HidrawBus::nodeNames() const {
    std::vector<std::pair<unsigned, std::string>> numbered;
    // With the error_code overload, a missing or unreadable root gives an empty list instead of
    // throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sysfsRoot_, error)) {
        std::string name = entry.path().filename().string();
        // Entries that are not named hidraw followed by digits are skipped.
        if (const auto number = HidrawSysfs::nodeNumber(name)) {
            numbered.emplace_back(*number, std::move(name));
        }
    }
    // The pairs sort by number first: hidraw2 (2) comes before hidraw10 (10), where a plain string
    // sort would put "hidraw10" first.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> names;
    for (auto& [number, name] : numbered) names.push_back(std::move(name));
    return names;
}

std::filesystem::path HidrawBus::hidDeviceOf(const std::string& name) const {
    return sysfsRoot_ / name / "device";
}

std::optional<HidDeviceInfo> HidrawBus::describe(const std::string& name) const {
    const auto hidDevice = hidDeviceOf(name);
    const auto uevent = HidrawSysfs::readFile(hidDevice / "uevent", UeventLimit);
    // A missing uevent and a uevent without a valid HID_ID line both end up here.
    const auto id = uevent ? HidrawSysfs::hidId(*uevent) : std::nullopt;
    if (!id) {
        HidrawDebugLog::write(name + ": no HID_ID in its uevent, left out");
        return std::nullopt;
    }
    HidDeviceInfo info;
    // open() later uses only the file name of this path, such as "hidraw3".
    info.nodePath = (devRoot_ / name).string();
    info.vendorId = id->vendorId;
    info.productId = id->productId;
    const auto usbDevice = HidrawSysfs::usbDeviceOf(hidDevice);
    if (!usbDevice.empty()) {
        // A missing or non-hexadecimal bcdDevice gives 0.
        info.version = HidrawSysfs::hexAttribute(usbDevice / "bcdDevice").value_or(0);
    }
    // An unreadable descriptor leaves reportDescriptor empty, but the device is still listed.
    if (auto descriptor = HidrawSysfs::reportDescriptor(hidDevice)) {
        info.reportDescriptor = std::move(*descriptor);
    } else {
        HidrawDebugLog::write(name + ": report descriptor unreadable or too long");
    }
    info.openable = canOpenReadWrite(info.nodePath);
    return info;
}

std::vector<HidDeviceInfo> HidrawBus::devices() {
    std::vector<HidDeviceInfo> found;
    for (const auto& name : nodeNames()) {
        if (auto info = describe(name)) found.push_back(std::move(*info));
    }
    return found;
}

std::unique_ptr<HidPort> HidrawBus::open(const std::string& nodePath) {
    const std::filesystem::path node(nodePath);
    const std::string name = node.filename().string();
    // Only the file name is checked, and the sysfs folder comes from that name under sysfsRoot_.
    // The node itself is opened at the path as given.
    if (!HidrawSysfs::nodeNumber(name)) return nullptr;
    return HidrawPort::open(node, hidDeviceOf(name));
}

UdevMonitor& HidrawBus::monitor() {
    if (!monitor_) monitor_ = std::make_unique<UdevMonitor>("hidraw");
    return *monitor_;
}

int HidrawBus::hotplugFd() {
    return monitor().fd();
}

std::vector<HotplugEvent> HidrawBus::readHotplugEvents() {
    return monitor().drain();
}

}  // namespace device
