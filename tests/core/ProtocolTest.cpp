/*
 * Checks the keyboard protocol at byte level. It covers the eight-byte command reports for write,
 * read and status query, and the memory map that places profiles, key slots, hotkey bindings and
 * lighting in the keyboard's address space. It also covers InputReportDecoder, which takes a
 * product id, a HID collection and eight bytes and sorts the report into a read reply, a status
 * reply, a key event, a status change, or nothing. Each table row states which it should yield,
 * and decoded() must be true exactly when one of them is.
 */
#include <gtest/gtest.h>

#include "core/CommandReport.h"
#include "core/InputReportDecoder.h"
#include "core/MemoryMap.h"

using namespace stormcrest::core;
using Bytes = std::array<std::uint8_t, 8>;

// A write report is 3, then the address low byte first, then five data bytes: 578 is 0x0242, hence
// 0x42, 0x02. A read is 4 and the address with zero data, and the status query is a read of
// 0xFFFF.
TEST(CommandReportTest, WriteReadAndStatusQueryBytes) {
    EXPECT_EQ(CommandReport::write(578, {1, 2, 3, 4, 5}).bytes,
              (Bytes{3, 0x42, 0x02, 1, 2, 3, 4, 5}));
    EXPECT_EQ(CommandReport::read(0x1F68).bytes, (Bytes{4, 0x68, 0x1F, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CommandReport::statusQuery().bytes, (Bytes{4, 0xFF, 0xFF, 0, 0, 0, 0, 0}));
    // address() reads the little-endian address back from bytes 1 and 2.
    EXPECT_EQ(CommandReport::write(0xFF03, {1, 0, 0, 0, 0}).address(), 0xFF03);
}

// Profiles start at 4 and lie 574 bytes apart: 4, 578, 1152, 1726. Key slots are 41 bytes each, so
// profile 5's slot 13 is 2300 + 13 × 41 = 2833. The fifth profile ends before 2874, KeyAreaEnd.
TEST(MemoryMapTest, AddressesOfTheUsualTransfers) {
    struct Row {
        const char* what;
        std::uint16_t actual;
        std::uint16_t expected;
    };
    using namespace MemoryMap;
    for (const Row& row : {
             // Bindings take four addresses per profile (0x1F40 + 4 × 4 + 3 = 0x1F53) and lighting
             // takes five (0x1F68 + 4 × 5 = 0x1F7C).
             Row{"profile 1", profileAddress(0), 4},
             Row{"profile 2 upload starts", profileAddress(1), 578},
             Row{"profile 2 last write", static_cast<std::uint16_t>(profileAddress(1) + 570), 1148},
             Row{"profile 3", profileAddress(2), 1152},
             Row{"profile 4", profileAddress(3), 1726},
             Row{"profile 5 slot 0", keyRecordAddress(4, 0), 2300},
             Row{"profile 5 slot 13", keyRecordAddress(4, 13), 2833},
             Row{"profile 5 slot 13 last byte",
                 static_cast<std::uint16_t>(keyRecordAddress(4, 13) + 40), 2873},
             Row{"first after key area", KeyAreaEnd, 2874},
             Row{"hotkey 11 profile 1", bindingAddress(0, 0), 0x1F40},
             Row{"hotkey 14 profile 5", bindingAddress(4, 3), 0x1F53},
             Row{"lighting profile 1", lightingAddress(0), 0x1F68},
             Row{"lighting profile 5", lightingAddress(4), 0x1F7C},
         }) {
        EXPECT_EQ(row.actual, row.expected) << row.what;
    }
    // 574 = 114 × 5 + 4, so the 115th write holds a profile's last four bytes and one more.
    // Profile 2's last write, at 1148, reaches 1152, the first byte of profile 3.
    EXPECT_EQ(ProfileAreaSize % WriteLength, 4u);  // the last write of a profile spills one byte
}

namespace {

// The product id the decoder is built for. The rows using 0x0002 show that another product's
// reports give nothing.
constexpr std::uint16_t Product = 0x0001;

// Which of the four results a report should produce.
struct DecodeCase {
    const char* what;
    std::uint16_t product;
    HidCollection source;
    Bytes bytes;
    bool readReply;
    bool statusReply;
    bool keyEvent;
    bool statusChanged;
};

// Names the row in gtest's output rather than printing its raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.what;
}

class InputReportDecoderTest : public ::testing::TestWithParam<DecodeCase> {};

}  // namespace

TEST_P(InputReportDecoderTest, Classifies) {
    const DecodeCase& c = GetParam();
    const auto decoded = InputReportDecoder(Product).decode(c.product, c.source, c.bytes);
    EXPECT_EQ(decoded.readReply.has_value(), c.readReply) << c.what;
    EXPECT_EQ(decoded.statusReply.has_value(), c.statusReply) << c.what;
    EXPECT_EQ(decoded.keyEvent.has_value(), c.keyEvent) << c.what;
    EXPECT_EQ(decoded.statusChanged, c.statusChanged) << c.what;
    EXPECT_EQ(decoded.decoded(), c.readReply || c.statusReply || c.keyEvent || c.statusChanged)
        << c.what;
}

// First byte 4 on the read collection is a read reply, or a status reply when the address is
// 0xFFFF; the same bytes on the write collection give nothing. First byte 2 with a nonzero byte 3
// is a key event on the read or consumer collection, and a zero byte 3 gives none. On the notice
// collection, first byte 2 with byte 2 equal to 4 is a status change, plus a key event when byte 3
// is nonzero; on the consumer collection those bytes are neither.
INSTANTIATE_TEST_SUITE_P(Table, InputReportDecoderTest,
                         ::testing::Values(DecodeCase{"read reply",
                                                      Product,
                                                      ReadCollection,
                                                      {4, 0x45, 0x1F, 0, 1, 2, 3, 4},
                                                      true,
                                                      false,
                                                      false,
                                                      false},
                                           DecodeCase{"status reply",
                                                      Product,
                                                      ReadCollection,
                                                      {4, 0xFF, 0xFF, 1, 0, 3, 0, 0},
                                                      false,
                                                      true,
                                                      false,
                                                      false},
                                           DecodeCase{"reply on write collection",
                                                      Product,
                                                      WriteCollection,
                                                      {4, 0, 0, 1, 2, 3, 4, 5},
                                                      false,
                                                      false,
                                                      false,
                                                      false},
                                           DecodeCase{"key event vendor",
                                                      Product,
                                                      ReadCollection,
                                                      {2, 0, 0, 0xA8, 0, 0, 0, 0},
                                                      false,
                                                      false,
                                                      true,
                                                      false},
                                           DecodeCase{"key event consumer",
                                                      Product,
                                                      ConsumerCollection,
                                                      {2, 9, 9, 0xDD, 0, 0, 0, 0},
                                                      false,
                                                      false,
                                                      true,
                                                      false},
                                           DecodeCase{"key event code 0",
                                                      Product,
                                                      ReadCollection,
                                                      {2, 0, 0, 0, 0, 0, 0, 0},
                                                      false,
                                                      false,
                                                      false,
                                                      false},
                                           DecodeCase{"status changed",
                                                      Product,
                                                      NoticeCollection,
                                                      {2, 0, 4, 0, 0, 0, 0, 0},
                                                      false,
                                                      false,
                                                      false,
                                                      true},
                                           DecodeCase{"status changed and key event",
                                                      Product,
                                                      NoticeCollection,
                                                      {2, 0, 4, 0x98, 0, 0, 0, 0},
                                                      false,
                                                      false,
                                                      true,
                                                      true},
                                           DecodeCase{"notice on other collection",
                                                      Product,
                                                      ConsumerCollection,
                                                      {2, 0, 4, 0, 0, 0, 0, 0},
                                                      false,
                                                      false,
                                                      false,
                                                      false},
                                           DecodeCase{"other product",
                                                      0x0002,
                                                      ReadCollection,
                                                      {4, 0x45, 0x1F, 0, 1, 2, 3, 4},
                                                      false,
                                                      false,
                                                      false,
                                                      false},
                                           DecodeCase{"unknown report",
                                                      Product,
                                                      ReadCollection,
                                                      {7, 0, 0, 1, 0, 0, 0, 0},
                                                      false,
                                                      false,
                                                      false,
                                                      false}));

// A read reply's address is bytes 1 and 2, low byte first, so 0x7C, 0x1F gives 0x1F7C. Its data is
// bytes 3 to 7.
TEST(InputReportDecoderTest, RepliesCarryTheirFields) {
    const InputReportDecoder decoder(Product);
    const auto reply =
        decoder.decode(Product, ReadCollection, {4, 0x7C, 0x1F, 9, 8, 7, 6, 5}).readReply;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->address, 0x1F7C);
    EXPECT_EQ(reply->data, (std::array<std::uint8_t, 5>{9, 8, 7, 6, 5}));

    // In a status reply, byte 3 equal to 1 means the fan runs, while 0 and 2 mean it does not. The
    // active profile comes from byte 5.
    for (auto [s3, running] : {std::pair{1, true}, {0, false}, {2, false}}) {
        const auto status = decoder
                                .decode(Product, ReadCollection,
                                        {4, 0xFF, 0xFF, static_cast<std::uint8_t>(s3), 0, 4, 0, 0})
                                .statusReply;
        ASSERT_TRUE(status);
        EXPECT_EQ(status->fanRunning, running) << s3;
        EXPECT_EQ(status->activeProfile, 4);
    }
    // A key event's launch code is byte 3 of the report.
    EXPECT_EQ(
        decoder.decode(Product, ReadCollection, {2, 0, 0, 0xDD, 0, 0, 0, 0}).keyEvent->launchCode,
        0xDD);
}
