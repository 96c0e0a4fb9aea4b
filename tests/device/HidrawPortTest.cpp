/*
 * Checks HidrawPort's reading of input reports, its feature-report calls and its device strings.
 * One group drives a port over a non-blocking pipe, so each read sees exactly the bytes written,
 * and closing the writer gives end-of-file. The others build a FakeHidrawTree node with a uevent
 * and, where needed, a report descriptor or USB strings, then open it through HidrawPort::open.
 * Together they fix what readInputReport returns: nullopt when nothing waits, at most 64 bytes per
 * call when data waits, and an empty vector once the device is gone.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeHidrawTree.h"
#include "device/HidrawPort.h"
#include "device/KeyboardReportDescriptor.h"

namespace device {

using namespace testsupport;
namespace {

using testsupport::FakeHidrawTree;

// A port reading from the far end of a non-blocking pipe, as it would from a hidraw node.
class HidrawPortPipeTest : public testing::Test {
  protected:
    // The read end goes to the port and the write end stays with the test; O_NONBLOCK lets a read
    // of an empty pipe return at once instead of blocking the test.
    HidrawPortPipeTest() {
        std::array<int, 2> ends{};
        if (::pipe2(ends.data(), O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
        port_.emplace(ends[0], std::filesystem::path{}, true);
        writer_ = ends[1];
    }
    // Only the writer is closed here; closeWriter sets writer_ to -1, so a test that already
    // closed it does not close it twice.
    ~HidrawPortPipeTest() override { closeWriter(); }

    void send(const std::vector<std::uint8_t>& bytes) {
        // A failed ASSERT inside this void helper returns from the helper only, not from the
        // calling test.
        ASSERT_EQ(::write(writer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void closeWriter() {
        if (writer_ >= 0) ::close(writer_);
        writer_ = -1;
    }

    // Held in an optional so the constructor can build the port after pipe2 has produced its
    // descriptor.
    std::optional<HidrawPort> port_;
    int writer_ = -1;
};

TEST_F(HidrawPortPipeTest, NothingWaitingIsNoReport) {
    EXPECT_EQ(port_->readInputReport(), std::nullopt);
}

TEST_F(HidrawPortPipeTest, ReadsWhatWaitsUpToSixtyFourBytes) {
    std::vector<std::uint8_t> bytes(70);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
    // Seventy bytes numbered 1 to 70 go in, more than one read may take.
    send(bytes);
    const auto first = port_->readInputReport();
    ASSERT_TRUE(first.has_value());
    // The first read stops at 64 bytes, the second returns bytes 65 to 70, and the third finds the
    // pipe empty.
    EXPECT_EQ(*first, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 64));
    EXPECT_EQ(port_->readInputReport(), std::vector<std::uint8_t>(bytes.begin() + 64, bytes.end()));
    EXPECT_EQ(port_->readInputReport(), std::nullopt);
}

TEST_F(HidrawPortPipeTest, EndOfFileMeansTheDeviceIsGone) {
    // With the writer closed the read sees end-of-file, which the port reports as an empty vector,
    // unlike the nullopt given for no data yet.
    closeWriter();
    const auto report = port_->readInputReport();
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->empty());
}

TEST_F(HidrawPortPipeTest, FeatureReportsFailWhereTheIoctlsDoNotExist) {
    std::array<std::uint8_t, 8> report{4, 1, 2, 3, 4, 5, 6, 7};
    // Feature reports go through ioctls that a pipe does not support, so every call fails, with
    // full or empty buffers alike.
    EXPECT_FALSE(port_->sendFeatureReport(report));
    EXPECT_FALSE(port_->getFeatureReport(report));
    EXPECT_FALSE(port_->sendFeatureReport({}));
    EXPECT_FALSE(port_->getFeatureReport({}));
}

// read() gives a device's reports as it sent them; one without report identifiers gets a 0 in
// front, so that byte 0 is the identifier for every device.
TEST(HidrawPortTest, InputReportsStartWithTheirIdentifierZeroWhenTheDeviceHasNone) {
    using Bytes = std::vector<std::uint8_t>;
    const Bytes keyboard(KeyboardReportDescriptor.begin(), KeyboardReportDescriptor.end());
    // A minimal descriptor with no Report ID item: one application collection with eight one-byte
    // inputs, so its reports get the 0 in front.
    const Bytes bootKeyboard = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x75,
                                0x08, 0x95, 0x08, 0x81, 0x02, 0xC0};
    // A report of MaxInputReport bytes shows the prepended 0 still fits: the read returns
    // MaxInputReport + 1 bytes.
    Bytes longest(HidrawPort::MaxInputReport, 0x11);
    Bytes longestWithZero = longest;
    longestWithZero.insert(longestWithZero.begin(), 0);
    struct Row {
        const char* name;
        Bytes descriptor;
        Bytes sent;
        Bytes read;
    };
    // The last row's one-byte descriptor cannot be parsed, yet its bytes read back unchanged,
    // because numbersReports counts such a descriptor as numbered.
    const std::vector<Row> rows = {
        {"numbered", keyboard, {2, 0, 0, 0xA8, 0, 0, 0, 0}, {2, 0, 0, 0xA8, 0, 0, 0, 0}},
        {"not numbered", bootKeyboard, {2, 0, 4, 0, 0, 0, 0, 0}, {0, 2, 0, 4, 0, 0, 0, 0, 0}},
        {"not numbered, longest read", bootKeyboard, longest, longestWithZero},
        {"descriptor malformed", {0xA1}, {2, 0, 0}, {2, 0, 0}}};
    for (const Row& row : rows) {
        // A fresh tree for each row, so each node holds only that row's descriptor and bytes.
        FakeHidrawTree tree;
        tree.add({.name = "hidraw0",
                  .uevent = "HID_ID=0003:00001209:00000001\n",
                  .reportDescriptor = row.descriptor});
        // The bytes written to the fake node file are what readInputReport reads back.
        FakeHidrawTree::write(tree.devRoot() / "hidraw0",
                              std::string(row.sent.begin(), row.sent.end()));
        auto port = HidrawPort::open(tree.devRoot() / "hidraw0", tree.hidDevice("hidraw0"));
        ASSERT_NE(port, nullptr) << row.name;
        EXPECT_EQ(port->readInputReport(), row.read) << row.name;
    }
}

TEST(HidrawPortTest, StringsComeFromTheUsbDevice) {
    FakeHidrawTree tree;
    // The manufacturer name is UTF-8 and must come back as UTF-16, with the two-byte é becoming
    // one code unit.
    tree.add(
        {.name = "hidraw0",
         .uevent = "HID_ID=0003:00001209:00000001\n",
         .usb = FakeHidrawTree::UsbDevice{"Stormcr\xC3\xA9st", "Keyboard K1", "A0042", "0110"}});
    auto port = HidrawPort::open(tree.devRoot() / "hidraw0", tree.hidDevice("hidraw0"));
    ASSERT_NE(port, nullptr);
    struct Row {
        int index;
        std::optional<std::u16string> text;
    };
    // Indices 0, 4 and -1 name no string and give nullopt.
    for (const Row& row :
         {Row{HidrawPort::ManufacturerIndex, u"Stormcr\u00E9st"},
          Row{HidrawPort::ProductIndex, u"Keyboard K1"}, Row{HidrawPort::SerialIndex, u"A0042"},
          Row{0, std::nullopt}, Row{4, std::nullopt}, Row{-1, std::nullopt}}) {
        EXPECT_EQ(port->indexedString(row.index), row.text) << row.index;
    }
    // manufacturer() returns the same text as the lookup by ManufacturerIndex.
    EXPECT_EQ(port->manufacturer(), u"Stormcr\u00E9st");
}

TEST(HidrawPortTest, DeviceOffUsbHasNoStrings) {
    FakeHidrawTree tree;
    // This node has no usb entry, so neither manufacturer() nor any index from 0 to 3 yields a
    // string.
    tree.add({.name = "hidraw1", .uevent = "HID_ID=0006:00001209:00000001\n"});
    auto port = HidrawPort::open(tree.devRoot() / "hidraw1", tree.hidDevice("hidraw1"));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->manufacturer(), std::nullopt);
    for (int index = 0; index <= 3; ++index) {
        EXPECT_EQ(port->indexedString(index), std::nullopt) << index;
    }
}

}  // namespace
}  // namespace device
