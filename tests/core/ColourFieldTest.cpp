// The colour field the backlight colour is picked from: where it is, and that its colours run
// from white through the pure hues to black.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/ColourField.h"

using namespace stormcrest::core;

namespace {

// Half the sum of the lowest and highest channel, in integers; the darkening check uses this, not
// the mean of all three.
int lightness(const LightColour& c) {
    const auto [low, high] = std::minmax({c.red, c.green, c.blue});
    return (low + high) / 2;
}

// The channel spread as a share of the highest channel, scaled to 255; black gives 0, which avoids
// dividing by zero.
int saturation(const LightColour& c) {
    const auto [low, high] = std::minmax({c.red, c.green, c.blue});
    return high == 0 ? 0 : 255 * (high - low) / high;
}

struct PlaceCase {
    int x;
    int y;
    bool inside;
};

class ColourFieldPlaceTest : public testing::TestWithParam<PlaceCase> {};

// Both edges are inclusive; the rows below check each edge and the value one step outside it.
TEST_P(ColourFieldPlaceTest, CoversX19To165AndY31To164) {
    EXPECT_EQ(ColourField::contains(GetParam().x, GetParam().y), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Edges, ColourFieldPlaceTest,
                         testing::Values(PlaceCase{19, 31, true}, PlaceCase{165, 164, true},
                                         PlaceCase{18, 100, false}, PlaceCase{166, 100, false},
                                         PlaceCase{100, 30, false}, PlaceCase{100, 165, false},
                                         PlaceCase{92, 98, true}),
                         [](const testing::TestParamInfo<PlaceCase>& row) {
                             return "x" + std::to_string(row.param.x) + "y" +
                                    std::to_string(row.param.y);
                         });

TEST(ColourFieldTest, EveryColumnRunsFromWhiteThroughItsHueToBlack) {
    for (int x = ColourField::Left; x <= ColourField::Right; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(ColourField::colourAt(x, ColourField::Top), (LightColour{255, 255, 255}));
        EXPECT_EQ(ColourField::colourAt(x, ColourField::Bottom), (LightColour{0, 0, 0}));
        // Row 98 is where the tests expect the pure hue; more than 250 on saturation leaves room
        // for rounding.
        const LightColour middle = ColourField::colourAt(x, 98);
        EXPECT_EQ(std::max({middle.red, middle.green, middle.blue}), 255);
        EXPECT_GT(saturation(middle), 250);
        // Darker row by row below the top.
        for (int y = ColourField::Top + 1; y <= ColourField::Bottom; ++y)
            ASSERT_LE(lightness(ColourField::colourAt(x, y)),
                      lightness(ColourField::colourAt(x, y - 1)))
                << y;
    }
}

TEST(ColourFieldTest, TheHueGoesRoundFromRedToRed) {
    const int middle = 98;
    EXPECT_EQ(ColourField::colourAt(ColourField::Left, middle), (LightColour{255, 0, 0}));
    // Both the left and the right column are pure red, so the hue covers a full turn across the
    // field.
    EXPECT_EQ(ColourField::colourAt(ColourField::Right, middle), (LightColour{255, 0, 0}));
    // A sixth of the way along: yellow; half way: cyan; two thirds: blue.
    const auto at = [&](int sixths) {
        // The column is picked by integer division, so the hue at it may be a little off; near
        // allows 12 per channel for that.
        return ColourField::colourAt(ColourField::Left + (ColourField::Width - 1) * sixths / 6,
                                     middle);
    };
    const auto near = [](LightColour got, LightColour want) {
        return std::abs(got.red - want.red) <= 12 && std::abs(got.green - want.green) <= 12 &&
               std::abs(got.blue - want.blue) <= 12;
    };
    EXPECT_TRUE(near(at(1), {255, 255, 0}));
    EXPECT_TRUE(near(at(2), {0, 255, 0}));
    EXPECT_TRUE(near(at(3), {0, 255, 255}));
    EXPECT_TRUE(near(at(4), {0, 0, 255}));
    EXPECT_TRUE(near(at(5), {255, 0, 255}));
}

}  // namespace
