#include <gtest/gtest.h>

#include "KeyboardDescriptors.h"
#include "device/KeyboardReportDescriptor.h"
#include "hidlink/DeviceTable.h"

namespace hidlinktest {
namespace {

// A bus that lists what the test gives it.
class ListedBus : public device::HidBus {
  public:
    explicit ListedBus(std::vector<device::HidDeviceInfo> devices) : devices_(std::move(devices)) {}
    std::vector<device::HidDeviceInfo> devices() override { return devices_; }
    std::unique_ptr<device::HidPort> open(const std::string&) override { return nullptr; }
    int hotplugFd() override { return -1; }
    std::vector<device::HotplugEvent> readHotplugEvents() override { return {}; }

  private:
    std::vector<device::HidDeviceInfo> devices_;
};

device::HidDeviceInfo device(std::string node, std::uint16_t vendor,
                             std::vector<std::uint8_t> descriptor, bool openable = true) {
    return {std::move(node), vendor, 0x0001, 0x0100, std::move(descriptor), openable};
}

const std::vector<std::uint8_t> Keyboard(device::KeyboardReportDescriptor.begin(),
                                         device::KeyboardReportDescriptor.end());

}  // namespace

TEST(DeviceTableTest, OneEntryPerCollectionAndPlaceholdersForWhatCouldNotBeRead) {
    ListedBus bus(
        {device("/dev/hidraw0", 0x1209, Keyboard), device("/dev/hidraw1", 0x1209, Keyboard, false),
         device("/dev/hidraw2", 0x1209, {0xC0}), device("emu:/x.sock", 0x1209, Keyboard)});
    auto table = hidlink::DeviceTable::enumerate(bus);
    const auto& entries = table.entries();
    ASSERT_EQ(entries.size(), 4u + 4u + 1u + 4u);

    EXPECT_EQ(entries[1].interfacePath, "/dev/hidraw0#1");
    EXPECT_EQ(entries[1].usagePage, 0xFF00);
    EXPECT_EQ(entries[1].usage, 0x0002);
    EXPECT_EQ(entries[1].inputReportLength, 8);
    EXPECT_EQ(entries[1].featureReportLength, 8);
    EXPECT_EQ(entries[2].inputReportLength, 2);  // media keys: identifier and one byte
    for (std::size_t i = 4; i < 9; ++i) {
        EXPECT_TRUE(entries[i].empty()) << i;
        EXPECT_EQ(entries[i].vendorId, 0) << i;
    }

    table.match(0x1209, 0x0001, 0xFF00, 0x0002);
    EXPECT_EQ(table.matches(), (std::vector<std::size_t>{1, 10}));
}

// The lengths count the identifier byte even where the device has none: readers and feature
// reads get a 0 in its place.
TEST(DeviceTableTest, LengthsOfADeviceWithoutReportIdsCountTheZeroInFront) {
    ListedBus bus({device("/dev/hidraw0", 0x1209, unnumberedCollection(0xFF00, 0x0002))});
    const auto table = hidlink::DeviceTable::enumerate(bus);
    ASSERT_EQ(table.entries().size(), 1u);
    const auto& entry = table.entries()[0];
    EXPECT_EQ(entry.inputReportIds, std::vector<std::uint8_t>{0});
    EXPECT_EQ(entry.inputReportLength, 9);
    EXPECT_EQ(entry.featureReportLength, 8);
    EXPECT_EQ(entry.outputReportLength, 0);
}

TEST(DeviceTableTest, MatchListKeepsTheFirstTenInTableOrder) {
    ListedBus bus({device("/dev/hidraw0", 0x2222, Keyboard),
                   device("/dev/hidraw1", 0x1209, repeated(vendorCollection(0xFF00, 3), 12))});
    auto table = hidlink::DeviceTable::enumerate(bus);
    table.match(0x1209, 0x0001, 0xFF00, 0xFF00);
    std::vector<std::size_t> expected;
    for (std::size_t i = 4; i < 14; ++i) expected.push_back(i);
    EXPECT_EQ(table.matches(), expected);

    table.match(0x1209, 0x0001, 0x000C, 0x0005);
    EXPECT_TRUE(table.matches().empty());
}

}  // namespace hidlinktest
