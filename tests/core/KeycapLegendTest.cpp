#include <gtest/gtest.h>

#include <algorithm>

#include "core/KeyboardGeometry.h"
#include "core/KeycapLegend.h"

using namespace stormcrest::core;

namespace {

constexpr int SpaceBar = 73;

}  // namespace

// The picture sets a legend on one line or, split at its blank, on two: no legend has more.
TEST(KeycapLegendTest, EveryKeyButTheSpaceBarCarriesALegendOfAtMostTwoWords) {
    for (int n = 1; n <= KeyboardGeometry::KeyCount; ++n) {
        const std::u16string_view legend = KeycapLegend::of(n);
        if (n == SpaceBar) {
            EXPECT_TRUE(legend.empty());
            continue;
        }
        ASSERT_FALSE(legend.empty()) << n;
        EXPECT_LE(std::count(legend.begin(), legend.end(), u' '), 1) << n;
        EXPECT_NE(legend.front(), u' ') << n;
        EXPECT_NE(legend.back(), u' ') << n;
    }
    for (int outside : {0, -1, 105}) EXPECT_TRUE(KeycapLegend::of(outside).empty()) << outside;
}
