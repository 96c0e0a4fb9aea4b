/*
 * Checks that HidInput::unpack recovers the sender, the collection and the report bytes from the
 * two message parameters that RawtapRecords builds. Each case packs a vendor id, a product id, a
 * collection pair and eight report bytes, and expects all of them back unchanged. A further test
 * fills bytes 8 to 15 of the record with other values and expects only the first eight to be
 * taken.
 */
#include <gtest/gtest.h>

#include "RawtapRecords.h"
#include "client/HidInput.h"

using stormcrest::core::HidCollection;
using Report = std::array<std::uint8_t, 8>;

namespace {

struct UnpackCase {
    const char* what;
    std::uint16_t vendorId;
    std::uint16_t productId;
    HidCollection collection;
    Report report;
};

// Lets gtest print a case by its short name rather than by its bytes.
void PrintTo(const UnpackCase& c, std::ostream* out) {
    *out << c.what;
}

class HidInputUnpack : public testing::TestWithParam<UnpackCase> {};

}  // namespace

TEST_P(HidInputUnpack, KeepsTheSenderTheCollectionAndTheFirstEightBytes) {
    const UnpackCase& c = GetParam();
    // Builds the record exactly as the case gives it, so every expectation below compares against
    // the case's own fields.
    const RawtapRecords records(c.vendorId, c.productId, c.collection, c.report);

    const auto input = client::HidInput::unpack(records.wParam(), records.lParam());

    EXPECT_EQ(input.vendorId, c.vendorId);
    EXPECT_EQ(input.productId, c.productId);
    EXPECT_EQ(input.collection, c.collection);
    EXPECT_EQ(input.bytes, c.report);
}

// The cases vary the collection, a short report, a report without an identifier, and values near
// 0xFFFF, so that any narrowing or sign extension of a 16-bit field would show.
INSTANTIATE_TEST_SUITE_P(
    Records, HidInputUnpack,
    testing::Values(
        UnpackCase{"readReply", 0x1209, 0x0001, {0xFF00, 0x0002}, {4, 0x68, 0x1F, 1, 2, 3, 4, 5}},
        UnpackCase{"launchKey", 0x1209, 0x0001, {0x000C, 0x0003}, {2, 0, 0, 0xA8, 0, 0, 0, 0}},
        // A short report: Rawtap fills the rest with zeros.
        UnpackCase{"shortReport", 0x1209, 0x0001, {0x000C, 0x0001}, {1, 0xCD, 0, 0, 0, 0, 0, 0}},
        // Without a report identifier the data comes first, behind nothing.
        UnpackCase{"withoutId", 0x1209, 0x0001, {0x000C, 0x0003}, {0, 2, 0, 0, 0xA8, 0, 0, 0}},
        UnpackCase{"widestIds",
                   0xFFFF,
                   0xFFFE,
                   {0xFFFD, 0xFFFC},
                   {0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8}},
        UnpackCase{
            "otherDevice", 0x1111, 0x0777, {0xFF00, 0xFF00}, {3, 0x42, 0x02, 9, 8, 7, 6, 5}}),
    [](const testing::TestParamInfo<UnpackCase>& param) { return param.param.what; });

// Bytes 8 to 15 only repeat the report: what differs there is not taken.
TEST(HidInput, TakesNothingPastTheEighthByte) {
    RawtapRecords records(0x1209, 0x0001, {0xFF00, 0x0002}, {4, 0x68, 0x1F, 1, 2, 3, 4, 5});
    // Writes 0xEE into bytes 8 to 15 after the record is built, so only the record changes and the
    // expected report stays as given.
    std::fill(records.bytes.bytes + 8, records.bytes.bytes + 16, std::uint8_t{0xEE});

    const auto input = client::HidInput::unpack(records.wParam(), records.lParam());

    EXPECT_EQ(input.bytes, (Report{4, 0x68, 0x1F, 1, 2, 3, 4, 5}));
    // The sender is checked as well, so that the extra bytes are seen not to reach the ids.
    EXPECT_EQ(input.productId, 0x0001);
}
