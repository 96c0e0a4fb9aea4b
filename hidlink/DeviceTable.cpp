/*
 * Builds the flat table that the driver's indices refer to. Each device's report descriptor is
 * parsed into top-level collections, and each collection becomes one entry. Empty placeholder
 * entries keep positions for devices that could not be parsed or opened. match then records the
 * indices of up to MatchCapacity entries that carry the given identifiers and usage, and those
 * indices double as reader slots and message wParams.
 */
#include "hidlink/DeviceTable.h"

#include "device/ReportDescriptorParser.h"

namespace hidlink {
namespace {

HidDeviceEntry entryOf(const device::HidDeviceInfo& device,
                       const device::TopLevelCollection& collection, std::size_t number) {
    HidDeviceEntry entry;
    // The collection number makes the path unique per collection while nodePath stays shared: the
    // second collection of /dev/hidraw3 becomes "/dev/hidraw3#1". A non-empty path is also what
    // makes the entry non-empty.
    entry.interfacePath = device.nodePath + "#" + std::to_string(number);
    entry.nodePath = device.nodePath;
    entry.usagePage = collection.usagePage;
    entry.usage = collection.usage;
    entry.vendorId = device.vendorId;
    entry.productId = device.productId;
    entry.version = device.version;
    entry.featureButtonCaps = collection.featureButtonCaps;
    entry.featureValueCaps = collection.featureValueCaps;
    entry.inputReportLength = collection.inputReportLength;
    entry.outputReportLength = collection.outputReportLength;
    entry.featureReportLength = collection.featureReportLength;
    entry.inputReportIds = collection.inputReportIds;
    return entry;
}

}  // namespace

DeviceTable DeviceTable::enumerate(device::HidBus& bus) {
    DeviceTable table;
    for (const auto& device : bus.devices()) {
        const auto collections = device::ReportDescriptorParser::parse(device.reportDescriptor);
        if (!collections || collections->empty()) {
            // An unparsable device gets exactly one placeholder, however many collections it may
            // have.
            table.entries_.emplace_back();  // an interface whose capabilities could not be had
            continue;
        }
        for (std::size_t i = 0; i < collections->size(); ++i) {
            // An unopenable device still gets one empty entry per collection, so the entry count
            // matches the parsed collections.
            table.entries_.push_back(device.openable ? entryOf(device, (*collections)[i], i)
                                                     : HidDeviceEntry{});
        }
    }
    return table;
}

void DeviceTable::match(std::uint16_t vendorId, std::uint16_t productId, std::uint32_t usagePage,
                        std::uint32_t usage) {
    matches_.clear();
    // The scan stops at ten matches, and later matching entries are not recorded. Placeholders
    // never match because hasUsage rejects empty entries.
    for (std::size_t i = 0; i < entries_.size() && matches_.size() < MatchCapacity; ++i) {
        const HidDeviceEntry& entry = entries_[i];
        if (entry.hasUsage(usagePage, usage) && entry.vendorId == vendorId &&
            entry.productId == productId) {
            matches_.push_back(i);
        }
    }
}

}  // namespace hidlink
