/*
 * Checks KeyCodeTable's two-way mapping between key numbers 1..KeyCount and one-byte device codes,
 * and the label for each key. Every key must have a code no higher than 142 that maps back to that
 * key, and a non-empty label. Codes and numbers that belong to no key give no key number, NoKey
 * and an empty label.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/KeyCodeTable.h"

using namespace stormcrest::core;

TEST(KeyCodeTableTest, MapsBothWaysForEveryKey) {
    std::set<std::uint8_t> codes;
    for (std::int32_t n = 1; n <= KeyCodeTable::KeyCount; ++n) {
        const std::uint8_t code = KeyCodeTable::deviceCode(n);
        EXPECT_LE(code, 142) << n;
        EXPECT_EQ(KeyCodeTable::keyNumber(code), n) << n;
        EXPECT_FALSE(KeyCodeTable::label(n).empty()) << n;
        codes.insert(code);
    }
    // Set size equal to the key count shows that no two keys share a code.
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(KeyCodeTable::KeyCount));
}

TEST(KeyCodeTableTest, SampledEntriesAndEdges) {
    struct Row {
        std::int32_t key;
        std::uint8_t code;
        std::u16string_view label;
    };
    for (const Row& row :
         {Row{1, 2, u"Esc"}, Row{28, 0, u"-"}, Row{30, 80, u"←Back"}, Row{58, 124, u"L-Shift"},
          Row{77, 142, u"Ctrl"}, Row{84, 15, u"↑"}, Row{104, 95, u".Del"}}) {
        EXPECT_EQ(KeyCodeTable::deviceCode(row.key), row.code) << row.key;
        EXPECT_EQ(KeyCodeTable::label(row.key), row.label) << row.key;
    }
    // Code 0 belongs to key 28, so keyNumber must not treat zero as "no key".
    EXPECT_EQ(KeyCodeTable::keyNumber(0), 28);
    EXPECT_FALSE(KeyCodeTable::keyNumber(0xFF));
    EXPECT_FALSE(KeyCodeTable::keyNumber(4));  // a code no key has
    // Numbers on both sides of the valid range must give NoKey and an empty label rather than
    // indexing past the table.
    for (std::int32_t outside : {0, -1, 105, 1000}) {
        EXPECT_EQ(KeyCodeTable::deviceCode(outside), KeyCodeTable::NoKey) << outside;
        EXPECT_TRUE(KeyCodeTable::label(outside).empty()) << outside;
    }
}
