/*
 * The singleton behind the C API, holding the bus, the device table, one reader slot per table
 * entry and the client object. deviceArrival stops the readers, enumerates again, sizes the slots
 * to the new table, matches the keyboard's collection and posts the presence or absence message. A
 * socket notifier on a hidden QObject turns hot-plug events into that same re-enumeration. Feature
 * and string calls walk the table and use an entry's open port or a port opened just for the call.
 * readDevice starts InputReader threads whose reports come back through forwardReport. Table
 * indices hold only until the next enumeration.
 */
#include "hidlink/HidlinkDriver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/Messages.h"
#include "core/ReportIds.h"
#include "device/CompositeBus.h"
#include "hidlink/InputReader.h"
#include "platform/qt/MessageWindow.h"
#include "shared/BuildSettings.h"

namespace hidlink {
namespace {

// The cap counts attempts per readDevice call, because a start that fails still uses up a place.
constexpr std::size_t MaxReaderStarts = 10;

// Paces consecutive reports as the keyboard expects.
void pauseAfterReport() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool isKeyboard(const HidDeviceEntry& entry) {
    return entry.vendorId == shared::KeyboardVendorId &&
           entry.productId == shared::KeyboardProductId;
}

bool isKeyboardFamily(const HidDeviceEntry& entry) {
    return entry.vendorId == shared::KeyboardVendorId &&
           (entry.productId == shared::KeyboardProductId ||
            std::ranges::find(shared::KeyboardSiblingProductIds, entry.productId) !=
                std::end(shared::KeyboardSiblingProductIds));
}

bool matchesAll(const HidDeviceEntry& entry, std::uint32_t vendorId, std::uint32_t productId,
                std::uint32_t usagePage, std::uint32_t usage) {
    return entry.hasUsage(usagePage, usage) && entry.vendorId == vendorId &&
           entry.productId == productId;
}

}  // namespace

HidlinkDriver& HidlinkDriver::instance() {
    // Built on the first call. The static callback forwardReport reaches the driver's state only
    // through here.
    static HidlinkDriver driver;
    return driver;
}

HidlinkDriver::~HidlinkDriver() {
    stopAll();
}

void HidlinkDriver::ensureBus() {
    // The bus is made on first need and kept across enumerations.
    if (!bus_) bus_ = device::CompositeBus::createDefault();
}

std::int32_t HidlinkDriver::initDriver(QObject* client, std::uint32_t clientMessage,
                                       std::uint32_t usagePage, std::uint32_t usage) {
    client_ = client;
    clientMessage_ = clientMessage;
    usagePage_ = usagePage;
    usage_ = usage;
    ensureBus();
    // Only the first initDriver creates the hidden object and the notifier; later calls just
    // replace the client, message and usage.
    if (notificationWindow_ == nullptr) {
        notificationWindow_ = new QObject();
        notificationWindow_->setObjectName("HKUSBKEYMSG");
        watchHotplug();
    }
    // The enumeration below already sees every change that happened before it.
    bus_->readHotplugEvents();
    deviceArrival();
    return 1;
}

void HidlinkDriver::watchHotplug() {
    const int fd = bus_->hotplugFd();
    if (fd < 0) return;  // no hot-plug source: presence is told at start only
    // The notifier is parented to the hidden object, so Qt deletes it together with that object.
    hotplugNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, notificationWindow_);
    QObject::connect(hotplugNotifier_, &QSocketNotifier::activated, notificationWindow_,
                     [this] { handleHotplug(); });
}

void HidlinkDriver::handleHotplug() {
    for (const auto& event : bus_->readHotplugEvents()) {
        if (event.kind == device::HotplugEvent::Kind::Added) {
            // Any added node leads to a full re-enumeration, since the new device may carry the
            // keyboard's collection.
            removeDevice();
            deviceArrival();
            continue;
        }
        // Only the removal of a device that holds a matched collection matters.
        const auto& matches = table_.matches();
        const bool matched = std::ranges::any_of(matches, [&](std::size_t index) {
            // Node paths are compared, not interface paths, because one node can hold several
            // collections.
            return table_.entries()[index].nodePath == event.nodePath;
        });
        if (matched) {
            removeDevice();
            // The matches are rebuilt here, so later events in the same batch are checked against
            // the new table.
            deviceArrival();
        }
    }
}

std::int32_t HidlinkDriver::deviceArrival() {
    ensureBus();
    stopAll();
    table_ = DeviceTable::enumerate(*bus_);
    // Slot i belongs to entry i. The old slots are dropped only after stopAll has raised their
    // stop flags.
    readers_.assign(table_.entries().size(), ReaderSlot{});
    table_.match(shared::KeyboardVendorId, shared::KeyboardProductId, usagePage_, usage_);
    const std::uint32_t message =
        table_.matches().empty() ? messages::DeviceAbsentMessage : messages::DevicePresentMessage;
    // The call returns 1 only if the message could be posted. No match gives the absence message.
    return platform::MessageWindow::post(client_.data(), message, 0, 0) ? 1 : 0;
}

template <typename Operation>
bool HidlinkDriver::withPort(HidDeviceEntry& entry, Operation operation) {
    // A port already held by the entry, for example by a running reader, is reused. Otherwise a
    // port is opened for this call alone and is not stored in the entry.
    if (entry.isOpen()) {
        operation(*entry.port);
        return true;
    }
    auto port = bus_->open(entry.nodePath);
    if (!port) return false;
    operation(*port);
    return true;
}

std::int32_t HidlinkDriver::setKbdFeatures(std::uint32_t usagePage, std::uint32_t usage,
                                           const std::uint8_t* report) {
    // bus_ is null until initDriver or deviceArrival has run, and the call still returns 1.
    if (report == nullptr || !bus_) return 1;
    // The caller must supply ReportLength readable bytes.
    const std::span<const std::uint8_t> bytes(report, stormcrest::core::ReportLength);
    for (auto& entry : table_.entries()) {
        // Only the exact keyboard product receives reports here, unlike readDevice, which also
        // accepts sibling products.
        if (!entry.hasUsage(usagePage, usage) || !isKeyboard(entry)) continue;
        // A failed send is not reported; an entry that cannot be opened is skipped.
        if (withPort(entry, [&](device::HidPort& port) { port.sendFeatureReport(bytes); }))
            pauseAfterReport();
    }
    return 1;
}

std::int32_t HidlinkDriver::getKbdFeatures(std::uint32_t vendorId, std::uint32_t productId,
                                           std::uint32_t usagePage, std::uint32_t usage,
                                           std::uint8_t* buffer) {
    if (buffer == nullptr || !bus_) return 1;
    for (auto& entry : table_.entries()) {
        if (!matchesAll(entry, vendorId, productId, usagePage, usage)) continue;
        const std::size_t length = entry.featureReportLength;
        // The length counts the identifier byte. A feature report of 8 bytes fits the 8-byte
        // buffer, one of 9 would overrun it, and zero means the collection has no feature report.
        if (length == 0 || length > stormcrest::core::ReportLength) continue;
        // Every match reads into the same buffer, so the last collection read decides its
        // contents.
        if (withPort(entry, [&](device::HidPort& port) {
                port.getFeatureReport(std::span<std::uint8_t>(buffer, length));
            })) {
            pauseAfterReport();
        }
    }
    return 1;
}

std::int32_t HidlinkDriver::getString(std::uint32_t vendorId, std::uint32_t productId,
                                      std::uint32_t usagePage, std::uint32_t usage, int stringIndex,
                                      std::uint8_t* buffer, std::int32_t length) {
    // The return value is the table size, not the number of matches.
    const auto count = static_cast<std::int32_t>(table_.entries().size());
    if (buffer == nullptr || length < 2 || !bus_) return count;
    // length is in bytes and each UTF-16 unit takes two. Length 9 gives 4 units: at most 3
    // characters, with the terminator in bytes 6 and 7.
    const std::size_t capacityUnits = static_cast<std::size_t>(length) / 2;
    for (auto& entry : table_.entries()) {
        if (!matchesAll(entry, vendorId, productId, usagePage, usage)) continue;
        withPort(entry, [&](device::HidPort& port) {
            const auto text = stringIndex == ManufacturerString ? port.manufacturer()
                                                                : port.indexedString(stringIndex);
            // With no string available, the buffer keeps whatever it held, possibly an earlier
            // match's string.
            if (!text) return;
            // length >= 2 makes capacityUnits at least 1, so the subtraction cannot wrap.
            const std::size_t units = std::min(text->size(), capacityUnits - 1);
            for (std::size_t i = 0; i < units; ++i) {
                // The low byte comes first, giving UTF-16LE.
                buffer[2 * i] = static_cast<std::uint8_t>((*text)[i]);
                buffer[2 * i + 1] = static_cast<std::uint8_t>((*text)[i] >> 8);
            }
            buffer[2 * units] = 0;
            buffer[2 * units + 1] = 0;
        });
    }
    return count;
}

std::int32_t HidlinkDriver::removeDevice() {
    stopAll();
    return 1;
}

void HidlinkDriver::stopReader(std::size_t index) {
    HidDeviceEntry& entry = table_.entries()[index];
    // Only an open entry can have a reader, so closed entries have nothing to stop.
    if (!entry.isOpen()) return;
    if (index < readers_.size() && readers_[index].stop) {
        readers_[index].stop->store(true);
        readers_[index].stop.reset();
    }
    entry.port.reset();  // a running reader keeps its own reference until it ends
}

void HidlinkDriver::stopAll() {
    for (std::size_t i = 0; i < table_.entries().size(); ++i) stopReader(i);
}

std::int32_t HidlinkDriver::readDevice(std::uint32_t usagePage, std::uint32_t usage) {
    if (!bus_) return 1;
    std::size_t starts = 0;
    for (std::size_t i = 0; i < table_.entries().size() && starts < MaxReaderStarts; ++i) {
        const HidDeviceEntry& entry = table_.entries()[i];
        // Reading accepts the keyboard's sibling products as well as the keyboard itself.
        if (!entry.hasUsage(usagePage, usage) || !isKeyboardFamily(entry)) continue;
        startReader(i);
        ++starts;
    }
    return 1;
}

bool HidlinkDriver::startReader(std::size_t index) {
    HidDeviceEntry& entry = table_.entries()[index];
    if (!entry.isOpen()) {
        auto port = bus_->open(entry.nodePath);
        if (!port) return false;
        // The port stays in the entry, so later feature and string calls reuse it.
        entry.port = std::move(port);
    }
    // Reading starts now, not when the thread gets going: no report after this call is lost.
    if (entry.port->inputFd() < 0) return false;
    // The previous reader's flag is raised before it is replaced. That thread keeps its own
    // pointer to the old flag and so still sees the stop.
    if (readers_[index].stop) readers_[index].stop->store(true);  // one reader per slot
    readers_[index].stop = std::make_shared<std::atomic<bool>>(false);
    // The reader gets shared references to the port and the flag, so clearing the entry does not
    // pull them from under it.
    InputReader::start(entry.port, entry.inputReportIds, index, notificationWindow_,
                       &HidlinkDriver::forwardReport, readers_[index].stop);
    return true;
}

// The first argument is unused. wParam keeps only the low 16 bits of the index, so index 70000
// arrives as 4464. The send is synchronous, which keeps the buffer valid while the client handles
// it.
void HidlinkDriver::forwardReport(QObject*, std::size_t tableIndex, const std::uint8_t* buffer) {
    HidlinkDriver& driver = instance();
    platform::MessageWindow::send(driver.client_.data(), driver.clientMessage_, tableIndex & 0xFFFF,
                                  reinterpret_cast<std::intptr_t>(buffer));
}

}  // namespace hidlink
