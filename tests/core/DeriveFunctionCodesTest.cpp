/*
 * Table-driven checks of KeyboardModel::deriveFunctionCodes, which sets a slot's function code
 * from its record's kind and bytes 0 and 2. With the fixed kind 0xB0, byte 0 = 0xE0 plus a listed
 * byte 2 gives a shortcut function, and launch codes from 0x98 give 11. Arrow keys give 13 to 16,
 * 0xE3 with 0x0F gives 12, and 0xFF gives 17. Macro kinds 0xA0 to 0xA2 give 1. Any other record
 * keeps the previous code, including an empty one, a cleared kind or an unknown kind.
 */
#include <gtest/gtest.h>

#include "core/KeyboardModel.h"

using namespace stormcrest::core;

namespace {

struct DeriveCase {
    const char* what;
    std::uint8_t kind;
    std::uint8_t r0;
    std::uint8_t r2;
    std::int32_t previous;
    std::int32_t expected;
};

// Labels each parameter in test output by its name instead of its raw bytes.
void PrintTo(const DeriveCase& c, std::ostream* out) {
    *out << c.what;
}

class DeriveFunctionCodesTest : public ::testing::TestWithParam<DeriveCase> {};

}  // namespace

TEST_P(DeriveFunctionCodesTest, FollowsTheRecord) {
    const DeriveCase& c = GetParam();
    KeyboardModel model;
    TKeySlot& slot = model.slot({3, 7});
    slot.keyRecord.bytes[0] = c.r0;
    slot.keyRecord.bytes[2] = c.r2;
    slot.keyRecord.setKind(c.kind);
    // The code before derivation; rows ending in "keeps" expect it unchanged.
    slot.functionCode = c.previous;
    model.deriveFunctionCodes();
    EXPECT_EQ(slot.functionCode, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeriveFunctionCodesTest,
    ::testing::Values(
        DeriveCase{"ctrl+A", 0xB0, 0xE0, 0x04, 0, 6}, DeriveCase{"ctrl+C", 0xB0, 0xE0, 0x06, 0, 3},
        DeriveCase{"ctrl+F", 0xB0, 0xE0, 0x09, 0, 7}, DeriveCase{"ctrl+N", 0xB0, 0xE0, 0x11, 0, 8},
        DeriveCase{"ctrl+P", 0xB0, 0xE0, 0x13, 0, 9}, DeriveCase{"ctrl+S", 0xB0, 0xE0, 0x16, 0, 10},
        DeriveCase{"ctrl+V", 0xB0, 0xE0, 0x19, 0, 4}, DeriveCase{"ctrl+X", 0xB0, 0xE0, 0x1B, 0, 2},
        DeriveCase{"ctrl+Z", 0xB0, 0xE0, 0x1D, 0, 5},
        DeriveCase{"ctrl+B keeps", 0xB0, 0xE0, 0x05, 13, 13},
        DeriveCase{"own launch code", 0xB0, 0xA6, 0, 0, 11},
        DeriveCase{"any launch code", 0xB0, 0xDD, 0, 0, 11},
        DeriveCase{"first launch code", 0xB0, 0x98, 0, 3, 11},
        DeriveCase{"below launch codes", 0xB0, 0x97, 0, 3, 3},
        DeriveCase{"up", 0xB0, 0x52, 0, 0, 13}, DeriveCase{"down", 0xB0, 0x51, 0, 0, 14},
        DeriveCase{"left", 0xB0, 0x50, 0, 0, 15}, DeriveCase{"right", 0xB0, 0x4F, 0, 0, 16},
        DeriveCase{"lock", 0xB0, 0xE3, 0x0F, 0, 12}, DeriveCase{"default", 0xB0, 0xFF, 0, 0, 17},
        DeriveCase{"other fixed key", 0xB0, 0x04, 0, 9, 9},
        DeriveCase{"empty fixed", 0xB0, 0x00, 0, 9, 9},
        DeriveCase{"macro one-time", 0xA0, 0x04, 0, 0, 1},
        DeriveCase{"macro while held", 0xA1, 0x04, 0, 0, 1},
        DeriveCase{"macro until next", 0xA2, 0xE0, 0, 0, 1},
        DeriveCase{"empty macro keeps", 0xA0, 0x00, 0, 4, 4},
        DeriveCase{"cleared keeps", 0x00, 0x04, 0, 4, 4},
        DeriveCase{"unknown kind keeps", 0xA3, 0x04, 0, 4, 4}));
