#include "rawtap/RawInputWatcher.h"

#include <algorithm>

#include "core/HidCollection.h"
#include "core/ReportIds.h"
#include "device/ReportDescriptorParser.h"
#include "platform/qt/MessageWindow.h"
#include "rawtap/Rawtap.h"

namespace rawtap {

const std::vector<stormcrest::core::HidCollection> RawInputWatcher::RawtapCollections{
    stormcrest::core::ReadCollection, stormcrest::core::NoticeCollection};

RawInputWatcher::RawInputWatcher(std::unique_ptr<device::HidBus> bus, QObject* client,
                                 std::vector<stormcrest::core::HidCollection> watched)
    : watched_(std::move(watched)), bus_(std::move(bus)), client_(client) {
    setObjectName("HIDUSBKEYMSG");
    const int fd = bus_->hotplugFd();
    if (fd >= 0) {
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            bus_->readHotplugEvents();
            scan();
        });
    }
    scan();
}

RawInputWatcher::~RawInputWatcher() = default;

void RawInputWatcher::setClient(QObject* client) {
    client_ = client;
    // Catch up with the devices now rather than at the next turn of the event loop, so that the
    // new client misses no report of a device that came meanwhile.
    std::vector<std::string> watched;
    for (const auto& device : devices_) watched.push_back(device->info.nodePath);
    for (const auto& nodePath : watched) drain(nodePath);
    bus_->readHotplugEvents();
    scan();
}

bool RawInputWatcher::isWatched(const device::TopLevelCollection& collection) const {
    const stormcrest::core::HidCollection named{collection.usagePage, collection.usage};
    return std::ranges::find(watched_, named) != watched_.end();
}

RawInputWatcher::WatchedDevice* RawInputWatcher::find(const std::string& nodePath) {
    const auto found =
        std::ranges::find_if(devices_, [&](const auto& d) { return d->info.nodePath == nodePath; });
    return found == devices_.end() ? nullptr : found->get();
}

void RawInputWatcher::scan() {
    auto present = bus_->devices();
    std::vector<std::string> gone;
    for (const auto& device : devices_) {
        const bool stillThere = std::ranges::any_of(
            present, [&](const auto& info) { return info.nodePath == device->info.nodePath; });
        if (!stillThere) gone.push_back(device->info.nodePath);
    }
    for (const auto& nodePath : gone) forget(nodePath);
    for (auto& info : present) {
        if (find(info.nodePath) == nullptr) watch(std::move(info));
    }
}

void RawInputWatcher::watch(device::HidDeviceInfo info) {
    auto collections = device::ReportDescriptorParser::parse(info.reportDescriptor);
    if (!collections ||
        std::ranges::none_of(*collections, [this](const auto& c) { return isWatched(c); }) ||
        !info.openable)
        return;
    auto port = bus_->open(info.nodePath);
    if (!port || port->inputFd() < 0) return;

    auto device = std::make_unique<WatchedDevice>();
    device->info = std::move(info);
    device->collections = std::move(*collections);
    device->port = std::move(port);
    device->notifier = new QSocketNotifier(device->port->inputFd(), QSocketNotifier::Read, this);
    const std::string nodePath = device->info.nodePath;
    connect(device->notifier, &QSocketNotifier::activated, this,
            [this, nodePath] { drain(nodePath); });
    devices_.push_back(std::move(device));
}

void RawInputWatcher::drain(const std::string& nodePath) {
    for (;;) {
        // Looked up again each time: a client's handler may run events that change the list.
        WatchedDevice* device = find(nodePath);
        if (device == nullptr) return;
        const auto report = device->port->readInputReport();
        if (!report) return;
        if (report->empty()) {
            forget(nodePath);
            // A device may already be back at the same node (an emulator restarted).
            QMetaObject::invokeMethod(
                this, [this] { scan(); }, Qt::QueuedConnection);
            return;
        }
        deliver(*device, *report);
    }
}

void RawInputWatcher::forget(const std::string& nodePath) {
    const auto found =
        std::ranges::find_if(devices_, [&](const auto& d) { return d->info.nodePath == nodePath; });
    if (found == devices_.end()) return;
    (*found)->notifier->setEnabled(false);
    (*found)->notifier->deleteLater();
    devices_.erase(found);
}

void RawInputWatcher::deliver(const WatchedDevice& device,
                              const std::vector<std::uint8_t>& report) {
    const auto index =
        device::ReportDescriptorParser::collectionOfInputReport(device.collections, report[0]);
    if (!index || !isWatched(device.collections[*index])) return;
    const auto& collection = device.collections[*index];

    HidInputSource source{device.info.vendorId, device.info.productId, device.info.version,
                          collection.usagePage, collection.usage,      {0, 0, 0}};
    HidInputBytes bytes{};
    constexpr std::size_t Shown = stormcrest::core::ReportLength;
    static_assert(sizeof bytes.bytes == 2 * Shown);
    std::copy_n(report.begin(), std::min(report.size(), Shown), bytes.bytes);
    std::copy_n(bytes.bytes, Shown, bytes.bytes + Shown);
    platform::MessageWindow::send(client_.data(), RAWTAP_HID_INPUT_MESSAGE,
                                  reinterpret_cast<std::uintptr_t>(&source),
                                  reinterpret_cast<std::intptr_t>(&bytes));
}

}  // namespace rawtap
