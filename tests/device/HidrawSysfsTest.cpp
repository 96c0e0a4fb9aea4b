/*
 * Tests HidrawSysfs's parsing helpers: node names to numbers, the HID_ID line of a uevent to
 * vendor and product, UTF-8 to UTF-16 conversion, and size-capped file reads. Each test runs a
 * table of inputs through one static function and names the failing input in its message.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "device/HidrawSysfs.h"

namespace device {

using namespace testsupport;
namespace {

TEST(HidrawSysfsTest, NodeNumberAcceptsOnlyHidrawAndDigits) {
    struct Row {
        std::string name;
        std::optional<unsigned> number;
    };
    // Only "hidraw" followed by one or more decimal digits is accepted; the last row is too large
    // for unsigned, so overflow gives nullopt rather than a wrapped number.
    for (const Row& row : {Row{"hidraw0", 0u}, Row{"hidraw12", 12u}, Row{"hidraw", std::nullopt},
                           Row{"hidrawx", std::nullopt}, Row{"hidraw1a", std::nullopt},
                           Row{"hidraw-1", std::nullopt}, Row{"event3", std::nullopt},
                           Row{"hidraw99999999999", std::nullopt}}) {
        EXPECT_EQ(HidrawSysfs::nodeNumber(row.name), row.number) << row.name;
    }
}

TEST(HidrawSysfsTest, HidIdGivesVendorAndProductWhateverTheBus) {
    struct Row {
        std::string uevent;
        std::optional<std::uint16_t> vendor;
        std::optional<std::uint16_t> product;
    };
    const std::string others = "DRIVER=hid-generic\nHID_NAME=Some Keyboard\n";
    for (const Row& row : {
             // HID_ID is found on any line, the bus field is ignored, hex digits may be lower case
             // and the final newline may be missing; each eight-digit field must fit 16 bits, so
             // 00001209 gives 0x1209.
             Row{"HID_ID=0003:00001209:00000001\n", 0x1209, 0x0001},
             Row{others + "HID_ID=0005:0000ABCD:0000EF01\nHID_PHYS=x\n", 0xABCD, 0xEF01},
             Row{"HID_ID=0018:00001209:0000beef", 0x1209, 0xBEEF},
             Row{others, std::nullopt, std::nullopt},
             Row{"XHID_ID=0003:00001209:00000001\n", std::nullopt, std::nullopt},
             Row{"HID_ID=0003:00001209\n", std::nullopt, std::nullopt},
             Row{"HID_ID=0003::00000001\n", std::nullopt, std::nullopt},
             Row{"HID_ID=0003:0000120G:00000001\n", std::nullopt, std::nullopt},
             Row{"HID_ID=0003:00001209:00000001:7\n", std::nullopt, std::nullopt},
         }) {
        const auto id = HidrawSysfs::hidId(row.uevent);
        ASSERT_EQ(id.has_value(), row.vendor.has_value()) << row.uevent;
        if (!id) continue;
        EXPECT_EQ(id->vendorId, *row.vendor) << row.uevent;
        EXPECT_EQ(id->productId, *row.product) << row.uevent;
    }
}

TEST(HidrawSysfsTest, Utf8BecomesUtf16WithReplacementsForDamage) {
    struct Row {
        std::string utf8;
        std::u16string utf16;
    };
    for (const Row& row :
         {Row{"Stormcrest", u"Stormcrest"}, Row{"Caf\xC3\xA9", u"Caf\u00E9"},
          Row{"\xE2\x82\xAC 5", u"\u20AC 5"}, Row{"\xF0\x9F\x8E\xAE", u"\U0001F3AE"},
          Row{"a\xFF"
              "b",
              u"a\uFFFDb"},
          Row{"\xC0\xAF", u"\uFFFD\uFFFD"}, Row{"\xE2\x82", u"\uFFFD\uFFFD"},
          Row{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
          Row{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, Row{"\x80x", u"\uFFFDx"}}) {
        EXPECT_EQ(HidrawSysfs::utf8ToUtf16(row.utf8), row.utf16) << row.utf8;
    }
}

TEST(HidrawSysfsTest, ReadFileRefusesFilesOverItsLimit) {
    testsupport::TempFolder temp;
    const auto file = temp / "report_descriptor";
    testsupport::TempFolder::writeBytes(file, std::string(10, '\x05'));
    // The limit is inclusive: a 10-byte file reads with limit 10 but gives nullopt with limit 9,
    // as a missing file does.
    EXPECT_EQ(HidrawSysfs::readFile(file, 10), std::string(10, '\x05'));
    EXPECT_EQ(HidrawSysfs::readFile(file, 9), std::nullopt);
    EXPECT_EQ(HidrawSysfs::readFile(temp / "missing", 10), std::nullopt);
}

}  // namespace
}  // namespace device
