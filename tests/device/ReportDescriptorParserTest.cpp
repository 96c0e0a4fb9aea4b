/*
 * Tests ReportDescriptorParser against HID report descriptors written out byte by byte. parse
 * either splits a descriptor into TopLevelCollection records or returns nullopt for malformed
 * input. Each record holds the usage page and usage, ascending report ids per kind, the longest
 * report length per kind, and feature button and value capability counts. Golden cases compare
 * every field through sameCollection and print failures through PrintTo, while other tables cover
 * refused descriptors, the limits on size, length and push depth, numbersReports,
 * collectionOfInputReport, and the keyboard descriptor's agreement with the core protocol. Report
 * lengths count one leading byte for the identifier, which is 0 when the descriptor has none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ExpectedCollection.h"
#include "core/HidCollection.h"
#include "core/ReportIds.h"
#include "device/KeyboardReportDescriptor.h"
#include "device/ReportDescriptorParser.h"

namespace device {

// Lets gtest show a whole collection when a comparison fails.
void PrintTo(const TopLevelCollection& c, std::ostream* out) {
    // Prints one id list; int{id} keeps the one-byte ids from printing as characters.
    const auto ids = [out](const char* kind, const std::vector<std::uint8_t>& list) {
        *out << ' ' << kind << '{';
        for (const auto id : list) *out << int{id} << ',';
        *out << '}';
    };
    *out << std::hex << "0x" << c.usagePage << "/0x" << c.usage << std::dec;
    // std::dec was restored after the hex usages, so ids, lengths and caps print in decimal.
    ids("in", c.inputReportIds);
    ids("out", c.outputReportIds);
    ids("feature", c.featureReportIds);
    *out << " lengths " << c.inputReportLength << '/' << c.outputReportLength << '/'
         << c.featureReportLength << " caps " << c.featureButtonCaps << '/' << c.featureValueCaps;
}

namespace {

using Bytes = std::vector<std::uint8_t>;
using Tlc = test::ExpectedCollection;
namespace core = stormcrest::core;

// Compares exactly the fields PrintTo shows, so an EXPECT_PRED2 failure prints everything that was
// compared.
bool sameCollection(const TopLevelCollection& a, const TopLevelCollection& b) {
    return a.usagePage == b.usagePage && a.usage == b.usage &&
           a.inputReportIds == b.inputReportIds && a.outputReportIds == b.outputReportIds &&
           a.featureReportIds == b.featureReportIds && a.inputReportLength == b.inputReportLength &&
           a.outputReportLength == b.outputReportLength &&
           a.featureReportLength == b.featureReportLength &&
           a.featureButtonCaps == b.featureButtonCaps && a.featureValueCaps == b.featureValueCaps;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Vendor collection 0xFF00/usage with one feature report: id, count bytes.
Bytes vendorFeatureCollection(std::uint8_t usage, std::uint8_t id, std::uint8_t count) {
    // Usage page 0xFF00, usage, application collection, report id, 8-bit size, count, usage 1, one
    // Feature data item and end; the feature length is count + 1 for the id byte.
    return {0x06, 0x00, 0xFF, 0x09,  usage, 0xA1, 0x01, 0x85, id,
            0x75, 0x08, 0x95, count, 0x09,  0x01, 0xB1, 0x02, 0xC0};
}

// Boot keyboard from the USB HID standard, appendix B.1: no report identifiers.
const Bytes BootKeyboard = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,                                      //
    0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01,  //
    0x95, 0x08, 0x81, 0x02,                                                  // modifiers
    0x95, 0x01, 0x75, 0x08, 0x81, 0x01,                                      // reserved
    0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02,  // LEDs
    0x95, 0x01, 0x75, 0x03, 0x91, 0x01,                                      // LED padding
    0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00,  //
    0x29, 0x65, 0x81, 0x00,                                                  // key array
    0xC0};

// Three-button mouse with a physical collection nested in the application collection.
const Bytes Mouse = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00,              //
    0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03,  //
    0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05, 0x81, 0x01,              // buttons, padding
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08,  //
    0x95, 0x02, 0x81, 0x06,                                                  // x, y
    0xC0, 0xC0};

// Two collections with the same usage, told apart only by their reports.
const Bytes TwinCollections = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01,
    0x75, 0x08, 0x95, 0x03, 0x81, 0x02, 0xC0,  // input 1: 3 bytes
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02,
    0x75, 0x08, 0x95, 0x0F, 0x81, 0x02, 0x91, 0x02, 0xC0};  // input and output 2: 15 bytes

// 32-bit usages carry their own page; a later short usage takes the global page again.
const Bytes ExtendedUsages = {
    0x05, 0x01, 0x0B, 0x01, 0x00, 0x0C, 0x00, 0xA1, 0x01,  // 0x000C/0x0001
    0x85, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0xC0,  //
    0x09, 0x06, 0xA1, 0x01,                                // 0x0001/0x0006
    0x85, 0x02, 0x81, 0x02, 0xC0,                          //
    0x0B, 0x74, 0x00, 0x31, 0xFF, 0xA1, 0x01,              // 0xFF31/0x0074
    0x85, 0x03, 0x81, 0x02, 0xC0};

// Pop restores report id, size, count and usage page pushed before them.
const Bytes PushPop = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01, 0x75, 0x08, 0x95, 0x04,  //
    0xA4,                                                                    // push
    0x85, 0x02, 0x75, 0x10, 0x95, 0x03, 0x05, 0x0C, 0x09, 0x01, 0x81, 0x02,  // id 2: 6 bytes
    0xB4,                                                                    // pop
    0x09, 0x02, 0x81, 0x02,                                                  // id 1: 4 bytes
    0xC0,                                                                    //
    0x09, 0x02, 0xA1, 0x01, 0x85, 0x03, 0x81, 0x02, 0xC0};                   // page 1 again

// Feature items of each kind in one report, to count capabilities.
const Bytes FeatureCaps = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x05,                    //
    0x75, 0x01, 0x95, 0x03, 0x09, 0x01, 0x09, 0x02, 0x09, 0x03, 0xB1, 0x02,  // 1-bit: 3 buttons
    0x75, 0x08, 0x95, 0x02, 0x19, 0x01, 0x29, 0x10, 0xB1, 0x00,  // array, range: 1 button
    0x75, 0x01, 0x95, 0x05, 0xB1, 0x01,                          // constant padding: none
    0x75, 0x10, 0x95, 0x02, 0x09, 0x20, 0x09, 0x21, 0xB1, 0x02,  // 16-bit: 2 values
    0x75, 0x08, 0x95, 0x01, 0xB1, 0x02,                          // no usage: 1 value
    0xC0};

// Long items, delimiters and a 4-byte report count are read and have no effect of their own;
// a physical collection at depth 0 is not a top-level collection.
const Bytes ItemsWithoutEffect = {
    0xA1, 0x00, 0x75, 0x08, 0x95, 0x02, 0x81, 0x02, 0xC0,  // physical collection: ignored
    0xFE, 0x02, 0x10, 0xAA, 0xBB,                          // long item
    0x06, 0x00, 0xFF, 0xA9, 0x01, 0x09, 0x05, 0x09, 0x06, 0xA9, 0x00, 0x09, 0x07,  //
    0xA1, 0x01, 0x75, 0x08, 0x97, 0x05, 0x00, 0x00, 0x00, 0x81, 0x02, 0xC0};

// Collection i has usage i, report id i and i + 1 feature bytes, for i from 1 to 11, all in one
// descriptor.
Bytes elevenVendorCollections() {
    Bytes all;
    for (std::uint8_t i = 1; i <= 11; ++i) {
        all = concat({all, vendorFeatureCollection(i, i, static_cast<std::uint8_t>(i + 1))});
    }
    return all;
}

std::vector<TopLevelCollection> elevenVendorCollectionsExpected() {
    std::vector<TopLevelCollection> all;
    for (std::uint8_t i = 1; i <= 11; ++i) {
        // Length i + 2 is the i + 1 data bytes plus the id byte; one Feature item with one usage
        // gives 0 button caps and 1 value cap.
        all.push_back(Tlc(0xFF00, i).feature({i}, static_cast<std::uint16_t>(i + 2), 0, 1));
    }
    return all;
}

// One descriptor with the collections it must split into, in order; name becomes the test's
// suffix.
struct GoldenCase {
    std::string name;
    Bytes descriptor;
    std::vector<TopLevelCollection> expected;
};

class GoldenDescriptorTest : public testing::TestWithParam<GoldenCase> {};

// A variable item gives one cap per usage and a ranged array item gives one. In FeatureCaps, three
// usages on the 1-bit item plus the array make 4 buttons, the 16-bit pair plus the usage-less item
// make 3 values, and padding adds none. Its 3 + 16 + 5 + 32 + 8 = 64 bits make 8 bytes, or 9 with
// the id. In ItemsWithoutEffect the depth-0 physical collection yields nothing, and the 4-byte
// count of 5 gives 5 + 1 = 6.
TEST_P(GoldenDescriptorTest, SplitsIntoTopLevelCollections) {
    // parse returning nullopt fails here, so even the empty descriptor must parse, to no
    // collections.
    const auto parsed = ReportDescriptorParser::parse(GetParam().descriptor);
    ASSERT_TRUE(parsed.has_value());
    // TwinCollections' two 0xFF00/0x0001 collections stay separate: 3 bytes + id = 4, then 15 + id
    // = 16 for input and output. In ExtendedUsages the 4-byte usage 0x000C0001 sets page 0x000C
    // for its own collection only. The later short usage 6 falls back to global page 1, and ids 2
    // and 3 reuse the earlier 8-bit size and count 1, giving 1 + 1 = 2.
    const auto& expected = GetParam().expected;
    // Collections come out in descriptor order, one entry per application collection at depth 0.
    ASSERT_EQ(parsed->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // In PushPop, id 2 is 16 bits x 3 = 6 bytes, 7 with the id; after the pop, id 1 is 8 bits
        // x 4 = 4 bytes, 5 with the id. The collection keeps the larger, 7, and lists its ids
        // ascending as {1, 2} though 2 came first. The second collection sees the popped page 1
        // and the restored size and count, 4 + 1 = 5.
        EXPECT_PRED2(sameCollection, (*parsed)[i], expected[i]) << "collection " << i;
    }
}

// BootKeyboard input is 8 modifier bits + 8 reserved + 6 eight-bit keys = 8 bytes, 9 with the 0
// byte, and its output is 5 LED bits + 3 padding = 1 byte, 2 with it. Mouse input is 3 button bits
// + 5 padding + two 8-bit axes = 3 bytes + 1 = 4, and its nested physical collection adds no
// collection of its own.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, GoldenDescriptorTest,
    testing::Values(
        GoldenCase{"Keyboard",
                   Bytes(KeyboardReportDescriptor.begin(), KeyboardReportDescriptor.end()),
                   {Tlc(0xFF00, 0xFF00).feature({3}, 8, 0, 1),
                    Tlc(0xFF00, 0x0002).input({4}, 8).feature({4}, 8, 0, 1),
                    Tlc(0x000C, 0x0001).input({1}, 2), Tlc(0x000C, 0x0003).input({2}, 8)}},
        GoldenCase{
            "BootKeyboard", BootKeyboard, {Tlc(0x0001, 0x0006).input({0}, 9).output({0}, 2)}},
        GoldenCase{"Mouse", Mouse, {Tlc(0x0001, 0x0002).input({0}, 4)}},
        GoldenCase{"TwoCollectionsOfTheSameUsage",
                   TwinCollections,
                   {Tlc(0xFF00, 0x0001).input({1}, 4),
                    Tlc(0xFF00, 0x0001).input({2}, 16).output({2}, 16)}},
        GoldenCase{"ElevenVendorCollections", elevenVendorCollections(),
                   elevenVendorCollectionsExpected()},
        GoldenCase{"ExtendedUsages",
                   ExtendedUsages,
                   {Tlc(0x000C, 0x0001).input({1}, 2), Tlc(0x0001, 0x0006).input({2}, 2),
                    Tlc(0xFF31, 0x0074).input({3}, 2)}},
        GoldenCase{"PushPop",
                   PushPop,
                   {Tlc(0x0001, 0x0006).input({1, 2}, 7), Tlc(0x0001, 0x0002).input({3}, 5)}},
        GoldenCase{"FeatureCaps", FeatureCaps, {Tlc(0xFF00, 0x0001).feature({5}, 9, 4, 3)}},
        GoldenCase{"ItemsWithoutEffect", ItemsWithoutEffect, {Tlc(0xFF00, 0x0007).input({0}, 6)}},
        GoldenCase{"Empty", {}, {}}),
    [](const testing::TestParamInfo<GoldenCase>& row) { return row.param.name; });

struct MalformedCase {
    std::string name;
    Bytes descriptor;
};

class MalformedDescriptorTest : public testing::TestWithParam<MalformedCase> {};

// Any fault refuses the whole descriptor, including collections already closed before it.
TEST_P(MalformedDescriptorTest, IsRefused) {
    EXPECT_EQ(ReportDescriptorParser::parse(GetParam().descriptor), std::nullopt);
}

// Opens a vendor application collection without closing it; each malformed case appends its fault
// and, where needed, the closing 0xC0.
const Bytes Application = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01};
// 128 bits x 4000: 64000 bytes, within what a length can say once but not twice.
const Bytes LargeInputItem = {0x75, 0x80, 0x96, 0xA0, 0x0F, 0x81, 0x02};

// Truncated items stop inside their data: 0x75 needs one byte, 0x97 four, and FE 05 declares five
// after its tag. Size 256 bits x count 65535 gives 2,097,120 bytes, more than a length holds, and
// two 64000-byte items together make 128000. A 65536-bit size is refused though one such field is
// only 8192 bytes, so the size is bounded on its own. Report ids must be 1 to 255.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, MalformedDescriptorTest,
    testing::Values(
        MalformedCase{"TruncatedShortItem", concat({Application, {0x75}})},
        MalformedCase{"TruncatedFourByteItem", concat({Application, {0x97, 0x01, 0x00}})},
        MalformedCase{"TruncatedLongItem", concat({Application, {0xFE, 0x05, 0x10, 0x01}})},
        MalformedCase{"LongItemWithoutHeader", {0xFE, 0x05}},
        MalformedCase{"UnbalancedEndCollection", concat({Application, {0xC0, 0xC0}})},
        MalformedCase{"EndCollectionFirst", {0xC0}},
        MalformedCase{"MissingEndCollection", concat({Application, {0x75, 0x08, 0x81, 0x02}})},
        MalformedCase{
            "HugeReportCount",
            concat({Application, {0x75, 0x08, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02, 0xC0}})},
        MalformedCase{
            "ReportLongerThanALengthCanSay",
            concat({Application, {0x76, 0x00, 0x01, 0x96, 0xFF, 0xFF, 0x81, 0x02, 0xC0}})},
        MalformedCase{"ReportGrowingPastTheLimitItemByItem",
                      concat({Application, LargeInputItem, LargeInputItem, {0xC0}})},
        MalformedCase{
            "AbsurdReportSize",
            concat({Application, {0x77, 0x00, 0x00, 0x01, 0x00, 0x95, 0x01, 0x81, 0x02, 0xC0}})},
        MalformedCase{"ReportIdZero", concat({Application, {0x85, 0x00, 0xC0}})},
        MalformedCase{"ReportIdAboveAByte", concat({Application, {0x86, 0x00, 0x01, 0xC0}})},
        MalformedCase{"PopWithoutPush", concat({Application, {0xB4, 0xC0}})},
        MalformedCase{"PushTooDeep",
                      concat({Application, Bytes(17, 0xA4), Bytes(17, 0xB4), {0xC0}})}),
    [](const testing::TestParamInfo<MalformedCase>& row) { return row.param.name; });

TEST(ReportDescriptorParserTest, LargeReportWithinTheLimitIsAccepted) {
    const auto parsed =
        ReportDescriptorParser::parse(concat({Application, LargeInputItem, {0xC0}}));
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->size(), 1u);
    // 4000 x 128 bits = 64000 bytes, plus the leading byte = 64001, accepted.
    EXPECT_EQ((*parsed)[0].inputReportLength, 64001);  // and the 0 in place of an identifier
}

TEST(ReportDescriptorParserTest, PushWithinItsDepthIsAccepted) {
    // Sixteen balanced pushes parse while seventeen are refused, so the push depth limit is
    // exactly 16.
    const auto parsed = ReportDescriptorParser::parse(
        concat({Application, Bytes(16, 0xA4), Bytes(16, 0xB4), {0xC0}}));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->size(), 1u);
}

TEST(ReportDescriptorParserTest, KeyboardDescriptorCutShortGivesOnlyWhatIsClosed) {
    // 0xA1 and 0xC0 appear in this descriptor only as Collection and End Collection.
    const auto whole = ReportDescriptorParser::parse(KeyboardReportDescriptor);
    ASSERT_TRUE(whole.has_value());
    for (std::size_t length = 1; length < KeyboardReportDescriptor.size(); ++length) {
        const std::span<const std::uint8_t> prefix(KeyboardReportDescriptor.data(), length);
        const auto opened = std::count(prefix.begin(), prefix.end(), 0xA1);
        const auto closed = std::count(prefix.begin(), prefix.end(), 0xC0);
        const auto parsed = ReportDescriptorParser::parse(prefix);
        // A prefix with more opens than closes must be refused even when earlier collections are
        // complete.
        if (opened > closed) {
            EXPECT_EQ(parsed, std::nullopt) << length;
        } else if (prefix.back() == 0xC0) {
            ASSERT_TRUE(parsed.has_value()) << length;
            ASSERT_EQ(parsed->size(), static_cast<std::size_t>(closed)) << length;
            for (std::size_t i = 0; i < parsed->size(); ++i) {
                EXPECT_PRED2(sameCollection, (*parsed)[i], (*whole)[i]) << length;
            }
        }
    }
}

// Whether a device's reports carry their identifier decides whether a 0 goes in front of them.
TEST(ReportDescriptorParserTest, TellsWhetherReportsAreNumbered) {
    struct Row {
        const char* name;
        Bytes descriptor;
        bool numbered;
    };
    // One Report ID anywhere, even after unnumbered data, makes a descriptor numbered. An empty
    // one is not, and a malformed one counts as numbered, so the port leaves such a device's
    // reports as read.
    const std::vector<Row> rows = {
        {"keyboard", Bytes(KeyboardReportDescriptor.begin(), KeyboardReportDescriptor.end()), true},
        {"boot keyboard", BootKeyboard, false},
        {"mouse", Mouse, false},
        {"identifier after data without one",
         concat({Application, {0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0x85, 0x01, 0x81, 0x02, 0xC0}}),
         true},
        {"empty", {}, false},
        {"malformed: left as read", concat({Application, {0x75}}), true}};
    for (const Row& row : rows) {
        EXPECT_EQ(ReportDescriptorParser::numbersReports(row.descriptor), row.numbered) << row.name;
    }
}

struct InputReportCase {
    std::string name;
    Bytes descriptor;
    std::uint8_t reportId;
    // Index into parse's result, or nullopt when no collection lists the id among its input ids.
    std::optional<std::size_t> collection;
};

class InputReportOwnerTest : public testing::TestWithParam<InputReportCase> {};

TEST_P(InputReportOwnerTest, FindsTheCollectionOfAnInputReport) {
    const auto parsed = ReportDescriptorParser::parse(GetParam().descriptor);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(ReportDescriptorParser::collectionOfInputReport(*parsed, GetParam().reportId),
              GetParam().collection);
}

// The keyboard descriptor copied into a vector so it fits the Bytes field.
const Bytes Keyboard(KeyboardReportDescriptor.begin(), KeyboardReportDescriptor.end());

// No identifiers; the first collection has only an output report.
const Bytes OutputThenInput = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75,
                               0x08, 0x95, 0x02, 0x91, 0x02, 0xC0, 0x06, 0x00,
                               0xFF, 0x09, 0x02, 0xA1, 0x01, 0x81, 0x02, 0xC0};

// Only input ids count: the keyboard's write feature id and id 0 find nothing, while
// BootKeyboard's implicit id 0 finds collection 0. In OutputThenInput both collections use id 0,
// but the first has only an output report, so the answer is 1.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, InputReportOwnerTest,
    testing::Values(InputReportCase{"KeyboardReply", Keyboard, core::ReplyInputReportId, 1},
                    InputReportCase{"KeyboardMedia", Keyboard, core::MediaInputReportId, 2},
                    InputReportCase{"KeyboardEvent", Keyboard, core::EventInputReportId, 3},
                    InputReportCase{"KeyboardFeatureOnlyId", Keyboard, core::WriteFeatureReportId,
                                    std::nullopt},
                    InputReportCase{"KeyboardWithoutId", Keyboard, 0, std::nullopt},
                    InputReportCase{"TwinSecond", TwinCollections, 2, 1},
                    InputReportCase{"BootKeyboardWithoutId", BootKeyboard, 0, 0},
                    InputReportCase{"BootKeyboardUnknownId", BootKeyboard, 1, std::nullopt},
                    InputReportCase{"FirstCollectionWithInput", OutputThenInput, 0, 1}),
    [](const testing::TestParamInfo<InputReportCase>& row) { return row.param.name; });

// The descriptor is the keyboard's own description; the programs speak the core's identifiers,
// collections and report length, so the two must agree or commands and replies go astray.
struct ProtocolCollectionCase {
    std::string name;
    core::HidCollection collection;
    Bytes inputIds;
    std::optional<std::uint16_t> inputLength;  // nullopt: the device's own, not the protocol's
    Bytes featureIds;
    std::uint16_t featureLength;
};

// Prints only the row name, so test output names the case without printing its fields.
void PrintTo(const ProtocolCollectionCase& row, std::ostream* out) {
    *out << row.name;
}

class KeyboardDescriptorProtocolTest : public testing::TestWithParam<ProtocolCollectionCase> {};

TEST_P(KeyboardDescriptorProtocolTest, CarriesTheProtocolsReports) {
    const auto parsed = ReportDescriptorParser::parse(KeyboardReportDescriptor);
    ASSERT_TRUE(parsed.has_value());
    const auto& row = GetParam();
    // Matches a parsed collection to the row by page and usage alone.
    const auto same = [&](const TopLevelCollection& c) {
        return core::HidCollection{c.usagePage, c.usage} == row.collection;
    };
    // Exactly one collection per protocol page and usage, so the lookup below cannot pick the
    // wrong one.
    ASSERT_EQ(std::ranges::count_if(*parsed, same), 1);
    const auto& found = *std::ranges::find_if(*parsed, same);
    EXPECT_EQ(found.inputReportIds, row.inputIds);
    // The consumer row leaves the input length unchecked.
    if (row.inputLength) {
        EXPECT_EQ(found.inputReportLength, *row.inputLength);
    }
    EXPECT_EQ(found.featureReportIds, row.featureIds);
    EXPECT_EQ(found.featureReportLength, row.featureLength);
    // No protocol collection declares an output report.
    EXPECT_TRUE(found.outputReportIds.empty());
}

// ReportLength converted to the 16-bit type of the length fields.
constexpr auto Length = static_cast<std::uint16_t>(core::ReportLength);

// Write has no input report, so its ids are empty and its input length 0. Read carries both an
// input and a feature report of the protocol length, and Notice only an input one.
INSTANTIATE_TEST_SUITE_P(
    Protocol, KeyboardDescriptorProtocolTest,
    testing::Values(
        ProtocolCollectionCase{
            "Write", core::WriteCollection, {}, 0, {core::WriteFeatureReportId}, Length},
        ProtocolCollectionCase{"Read",
                               core::ReadCollection,
                               {core::ReplyInputReportId},
                               Length,
                               {core::ReadFeatureReportId},
                               Length},
        ProtocolCollectionCase{
            "Notice", core::NoticeCollection, {core::EventInputReportId}, Length, {}, 0},
        ProtocolCollectionCase{
            "Consumer", core::ConsumerCollection, {core::MediaInputReportId}, std::nullopt, {}, 0}),
    [](const testing::TestParamInfo<ProtocolCollectionCase>& row) { return row.param.name; });

}  // namespace
}  // namespace device
