#include "CollectionTableCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

#include "device/HidrawBus.h"
#include "device/KeyboardReportDescriptor.h"
#include "device/ReportDescriptorParser.h"
#include "shared/BuildSettings.h"

namespace vmtest {
namespace {

using device::TopLevelCollection;

struct ExpectedCollection {
    std::uint16_t usagePage;
    std::uint16_t usage;
    std::vector<std::uint8_t> inputIds;
    std::uint16_t inputLength;
    std::vector<std::uint8_t> featureIds;
    std::uint16_t featureLength;
};

// The keyboard's four collections as its report descriptor defines them; lengths count the
// report identifier.
const std::array<ExpectedCollection, 4> KeyboardCollections = {{
    {0xFF00, 0xFF00, {}, 0, {3}, 8},
    {0xFF00, 0x0002, {4}, 8, {4}, 8},
    {0x000C, 0x0001, {1}, 2, {}, 0},
    {0x000C, 0x0003, {2}, 8, {}, 0},
}};

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

std::string ids(const std::vector<std::uint8_t>& list) {
    std::string text = "{";
    for (std::size_t i = 0; i < list.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(list[i]);
    }
    return text + "}";
}

std::string describe(const TopLevelCollection& c) {
    return hex4(c.usagePage) + "/" + hex4(c.usage) + " input" + ids(c.inputReportIds) + " len " +
           std::to_string(c.inputReportLength) + ", output" + ids(c.outputReportIds) + " len " +
           std::to_string(c.outputReportLength) + ", feature" + ids(c.featureReportIds) + " len " +
           std::to_string(c.featureReportLength);
}

bool matches(const TopLevelCollection& c, const ExpectedCollection& e) {
    return c.usagePage == e.usagePage && c.usage == e.usage && c.inputReportIds == e.inputIds &&
           c.inputReportLength == e.inputLength && c.outputReportIds.empty() &&
           c.outputReportLength == 0 && c.featureReportIds == e.featureIds &&
           c.featureReportLength == e.featureLength;
}

bool isKeyboard(const device::HidDeviceInfo& device) {
    return device.vendorId == shared::KeyboardVendorId &&
           device.productId == shared::KeyboardProductId;
}

}  // namespace

std::optional<std::string> CollectionTableCheck::run() {
    device::HidrawBus bus;
    const auto devices = bus.devices();
    const device::HidDeviceInfo* keyboard = nullptr;
    int keyboards = 0;
    for (const auto& device : devices) {
        const auto collections = device::ReportDescriptorParser::parse(device.reportDescriptor);
        print(device, collections.value_or(std::vector<TopLevelCollection>{}));
        if (isKeyboard(device)) {
            keyboard = &device;
            ++keyboards;
        }
    }
    if (!verdict_.check(keyboards == 1, "hidraw-keyboard-listed",
                        std::to_string(keyboards) + " hidraw nodes with the keyboard's ids among " +
                            std::to_string(devices.size()))) {
        return std::nullopt;
    }
    const auto collections = device::ReportDescriptorParser::parse(keyboard->reportDescriptor);
    checkKeyboard(*keyboard, collections.value_or(std::vector<TopLevelCollection>{}));
    return keyboard->nodePath;
}

void CollectionTableCheck::print(const device::HidDeviceInfo& device,
                                 const std::vector<TopLevelCollection>& collections) const {
    verdict_.info("node " + device.nodePath + " " + hex4(device.vendorId) + ":" +
                  hex4(device.productId) + " version " + hex4(device.version) +
                  (device.openable ? " openable" : " NOT openable") + ", descriptor " +
                  std::to_string(device.reportDescriptor.size()) + " bytes, " +
                  std::to_string(collections.size()) + " collections");
    for (const auto& collection : collections)
        verdict_.info("  collection " + describe(collection));
}

void CollectionTableCheck::checkKeyboard(const device::HidDeviceInfo& device,
                                         const std::vector<TopLevelCollection>& collections) {
    verdict_.check(device.openable, "hidraw-node-openable", device.nodePath + " cannot be opened");
    const bool sameDescriptor =
        std::ranges::equal(device.reportDescriptor, device::KeyboardReportDescriptor);
    verdict_.check(sameDescriptor, "hidraw-report-descriptor-exact",
                   "sysfs gives " + std::to_string(device.reportDescriptor.size()) +
                       " bytes that differ from the keyboard's " +
                       std::to_string(device::KeyboardReportDescriptor.size()));
    verdict_.check(collections.size() == KeyboardCollections.size(), "hidraw-collection-count",
                   std::to_string(collections.size()) + " top-level collections, expected 4");
    for (std::size_t i = 0; i < KeyboardCollections.size(); ++i) checkCollection(collections, i);
}

void CollectionTableCheck::checkCollection(const std::vector<TopLevelCollection>& collections,
                                           std::size_t index) {
    const ExpectedCollection& expected = KeyboardCollections[index];
    const std::string name =
        "hidraw-collection-" + hex4(expected.usagePage) + "/" + hex4(expected.usage);
    if (index >= collections.size()) {
        verdict_.fail(name, "missing");
        return;
    }
    verdict_.check(matches(collections[index], expected), name,
                   "found " + describe(collections[index]));
}

}  // namespace vmtest
