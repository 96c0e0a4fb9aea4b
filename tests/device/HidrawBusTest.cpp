/*
 * Checks that HidrawBus lists and opens hidraw nodes using a fake sysfs and dev tree. Listing
 * orders nodes by number, takes vendor and product from HID_ID and the version from the USB
 * device, and leaves out nodes without a HID_ID. A descriptor over the size limit is listed empty,
 * and nodes that cannot be opened are flagged. Opening succeeds only for existing hidraw nodes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FakeHidrawTree.h"
#include "device/HidrawBus.h"
#include "device/HidrawSysfs.h"
#include "device/KeyboardReportDescriptor.h"

namespace device {

using namespace testsupport;
namespace {

using testsupport::FakeHidrawTree;
using Node = FakeHidrawTree::Node;

// The full keyboard descriptor as a vector, so it compares directly with the listed devices'
// descriptors.
const std::vector<std::uint8_t> Keyboard(KeyboardReportDescriptor.begin(),
                                         KeyboardReportDescriptor.end());
// A short descriptor for nodes whose descriptor content does not matter.
const std::vector<std::uint8_t> Small = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0};

class HidrawBusTest : public testing::Test {
  protected:
    std::string node(const std::string& name) const { return (tree.devRoot() / name).string(); }

    FakeHidrawTree tree;
    // The bus reads only from the fake tree's two roots, so each test starts from an empty tree.
    HidrawBus bus{tree.sysfsRoot(), tree.devRoot()};
};

// Nodes added out of order, plus a sysfs entry named hidrawx. The listing sorts by number (0, 2,
// 10, not text order 0, 10, 2) and leaves hidrawx out, giving three devices.
TEST_F(HidrawBusTest, ListsNodesInNumericOrderWithTheirIdentity) {
    tree.add({.name = "hidraw10",
              .uevent = "DRIVER=hid-generic\nHID_ID=0003:00001209:00000002\nHID_NAME=x\n",
              .reportDescriptor = Small,
              .usb = FakeHidrawTree::UsbDevice{"M", "P", "S", "0205"}});
    tree.add({.name = "hidraw2",
              .uevent = "HID_ID=0003:00001209:00000001\n",
              .reportDescriptor = Keyboard,
              .usb = FakeHidrawTree::UsbDevice{"M", "P", "S", "0110"}});
    tree.add({.name = "hidraw0",
              .uevent = "HID_ID=0005:0000ABCD:0000EF01\n",
              .reportDescriptor = Small});
    FakeHidrawTree::write(tree.sysfsRoot() / "hidrawx", "");

    const auto devices = bus.devices();
    ASSERT_EQ(devices.size(), 3u);
    struct Expected {
        std::string name;
        std::uint16_t vendor, product, version;
        std::vector<std::uint8_t> descriptor;
    };
    // Vendor and product are the low 16 bits of HID_ID's second and third fields, and the version
    // is the USB device's fourth string read as hex. hidraw0 has no USB device, so its version is
    // 0.
    const std::vector<Expected> expected = {{"hidraw0", 0xABCD, 0xEF01, 0, Small},
                                            {"hidraw2", 0x1209, 0x0001, 0x0110, Keyboard},
                                            {"hidraw10", 0x1209, 0x0002, 0x0205, Small}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(devices[i].nodePath, node(expected[i].name)) << i;
        EXPECT_EQ(devices[i].vendorId, expected[i].vendor) << i;
        EXPECT_EQ(devices[i].productId, expected[i].product) << i;
        EXPECT_EQ(devices[i].version, expected[i].version) << i;
        EXPECT_EQ(devices[i].reportDescriptor, expected[i].descriptor) << i;
        EXPECT_TRUE(devices[i].openable) << i;
    }
}

// A node whose uevent has no HID_ID line is left out of the listing entirely.
TEST_F(HidrawBusTest, NodeWithoutHidIdIsLeftOut) {
    tree.add({.name = "hidraw0", .uevent = "HID_NAME=odd\n", .reportDescriptor = Small});
    tree.add({.name = "hidraw1",
              .uevent = "HID_ID=0003:00001209:00000001\n",
              .reportDescriptor = Small});
    const auto devices = bus.devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].nodePath, node("hidraw1"));
}

// A descriptor one byte over HidrawSysfs::MaxDescriptorSize keeps the node in the list but with an
// empty descriptor.
TEST_F(HidrawBusTest, OversizedDescriptorIsListedEmpty) {
    tree.add(
        {.name = "hidraw0",
         .uevent = "HID_ID=0003:00001209:00000001\n",
         .reportDescriptor = std::vector<std::uint8_t>(HidrawSysfs::MaxDescriptorSize + 1, 0)});
    const auto devices = bus.devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_TRUE(devices[0].reportDescriptor.empty());
}

TEST_F(HidrawBusTest, NodesThatCannotBeOpenedAreListedAsSuch) {
    struct Row {
        Node node;
        bool openable;
    };
    const std::vector<Row> rows = {{Node::ReadWrite, true},
                                   {Node::Missing, false},
                                   {Node::Directory, false},
                                   {Node::NoPermission, false}};
    // One node per kind, named hidraw0 to hidraw3, so the listing order matches the row order.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        tree.add({.name = "hidraw" + std::to_string(i),
                  .uevent = "HID_ID=0003:00001209:00000001\n",
                  .reportDescriptor = Small,
                  .node = rows[i].node});
    }
    const auto devices = bus.devices();
    ASSERT_EQ(devices.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Root opens files whatever their permissions say.
        if (rows[i].node == Node::NoPermission && ::geteuid() == 0) continue;
        EXPECT_EQ(devices[i].openable, rows[i].openable) << devices[i].nodePath;
    }
}

// Only the existing hidraw node opens. A missing node, a socket under the dev root, and the same
// path with an "emu:" prefix all return nullptr.
TEST_F(HidrawBusTest, OpensOnlyHidrawNodesThatExist) {
    tree.add({.name = "hidraw3",
              .uevent = "HID_ID=0003:00001209:00000001\n",
              .reportDescriptor = Small,
              .usb = FakeHidrawTree::UsbDevice{"Maker", "P", "S", "0100"}});
    tree.add(
        {.name = "hidraw4", .uevent = "HID_ID=0003:00001209:00000001\n", .node = Node::Missing});
    FakeHidrawTree::write(tree.devRoot() / "keyboard.sock", "");

    const auto port = bus.open(node("hidraw3"));
    ASSERT_NE(port, nullptr);
    EXPECT_GE(port->inputFd(), 0);
    // The port finds the node's own sysfs device for its strings.
    EXPECT_EQ(port->manufacturer(), u"Maker");

    EXPECT_EQ(bus.open(node("hidraw4")), nullptr);
    EXPECT_EQ(bus.open("emu:" + node("keyboard.sock")), nullptr);
    EXPECT_EQ(bus.open(node("keyboard.sock")), nullptr);
}

// Both an empty tree and a sysfs root that does not exist give an empty list.
TEST_F(HidrawBusTest, EmptyOrMissingSysfsListsNothing) {
    EXPECT_TRUE(bus.devices().empty());
    HidrawBus nowhere(tree.sysfsRoot() / "absent", tree.devRoot());
    EXPECT_TRUE(nowhere.devices().empty());
}

}  // namespace
}  // namespace device
