/*
 * Checks the fixed layout that KeyboardGeometry gives the keyboard picture. Every key rectangle
 * 1..KeyCount and every place rectangle 1..PlaceCount must be non-empty, inside the body, and
 * disjoint from all others. keyAt must map each key's centre back to that key and give nothing
 * over a place. Sampled keys must sit on their row tops and meet minimum sizes. Numbers outside
 * the ranges must give empty rectangles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/KeyboardGeometry.h"

namespace stormcrest::core {
namespace {

TEST(KeyboardGeometry, EveryKeyAndPlaceLiesInsideTheBodyWithoutOverlap) {
    const KeyRect body = KeyboardGeometry::body();
    std::vector<KeyRect> spots;
    // Keys and places go into one list, so the pairwise check also catches a key overlapping a
    // place.
    for (int n = 1; n <= KeyboardGeometry::KeyCount; ++n) spots.push_back(KeyboardGeometry::key(n));
    for (int n = 1; n <= KeyboardGeometry::PlaceCount; ++n)
        spots.push_back(KeyboardGeometry::place(n));
    for (std::size_t i = 0; i < spots.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(spots[i].empty());
        EXPECT_TRUE(body.contains(spots[i].left, spots[i].top));
        // right() and bottom() are treated as one past the last pixel, so the far corner checked
        // is one less in each direction.
        EXPECT_TRUE(body.contains(spots[i].right() - 1, spots[i].bottom() - 1));
        // j starts after i, so each pair is compared once: n spots make n(n−1)/2 checks.
        for (std::size_t j = i + 1; j < spots.size(); ++j)
            EXPECT_FALSE(spots[i].overlaps(spots[j])) << "overlaps " << j;
    }
}

TEST(KeyboardGeometry, KeyAtFindsEachKeyByItsCentre) {
    for (int n = 1; n <= KeyboardGeometry::KeyCount; ++n) {
        const KeyRect rect = KeyboardGeometry::key(n);
        // The centre uses integer halving: a rectangle at left 20, width 13 is probed at x 26.
        EXPECT_EQ(KeyboardGeometry::keyAt(rect.left + rect.width / 2, rect.top + rect.height / 2),
                  n);
    }
    const KeyRect place = KeyboardGeometry::place(1);
    // A point just inside place 1 must not report a key, because keyAt answers only for keys.
    EXPECT_EQ(KeyboardGeometry::keyAt(place.left + 1, place.top + 1), std::nullopt);
}

TEST(KeyboardGeometry, RowsAndShapesFollowTheKeyboard) {
    struct Case {
        int keyNumber;
        int top;
        int minWidth;
        int minHeight;
    };
    // Row tops of the hot spots, the wide keys, and the two keypad keys two rows high.
    const Case cases[] = {
        {1, 209, 12, 8},    {16, 209, 12, 8},  {17, 228, 12, 12},  {30, 228, 28, 12},
        {91, 228, 12, 12},  {31, 245, 22, 12}, {95, 245, 12, 31},  {45, 262, 25, 12},
        {57, 262, 34, 12},  {58, 279, 34, 12}, {69, 279, 42, 12},  {84, 279, 12, 12},
        {102, 279, 12, 30}, {73, 296, 93, 12}, {103, 296, 30, 12}, {104, 296, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyNumber);
        const KeyRect rect = KeyboardGeometry::key(c.keyNumber);
        EXPECT_EQ(rect.top, c.top);
        EXPECT_GE(rect.width, c.minWidth);
        EXPECT_GE(rect.height, c.minHeight);
    }
    // Arrows: Up above Down, Left and Right beside it.
    EXPECT_EQ(KeyboardGeometry::key(84).left, KeyboardGeometry::key(85).left);
    // A left of Left smaller than Down's, and a left of Right larger, place them on either side of
    // the Up/Down column.
    EXPECT_LT(KeyboardGeometry::key(86).left, KeyboardGeometry::key(85).left);
    EXPECT_GT(KeyboardGeometry::key(87).left, KeyboardGeometry::key(85).left);
}

TEST(KeyboardGeometry, OutOfRangeNumbersHaveNoRectangle) {
    // An empty rectangle is what callers can test for in place of a range check.
    for (int n : {0, -1, 105}) EXPECT_TRUE(KeyboardGeometry::key(n).empty());
    for (int n : {0, 11}) EXPECT_TRUE(KeyboardGeometry::place(n).empty());
}

}  // namespace
}  // namespace stormcrest::core
