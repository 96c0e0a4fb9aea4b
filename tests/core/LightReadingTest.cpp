// The lighting bytes the keyboard stores, as the settings the user sees and the upload sends.
#include <gtest/gtest.h>

#include <array>

#include "core/LightReading.h"

using namespace stormcrest::core;

namespace {

// Five stored bytes in the order red, green, blue, logo, level, and the settings they should read
// as.
struct ReadingCase {
    const char* what;
    std::array<std::uint8_t, 5> bytes;
    TLightSettings settings;
};

// Lets gtest print the row's description, rather than its bytes, when a case fails.
void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << c.what;
}

class LightReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(LightReadingTest, GivesTheSettingsShown) {
    EXPECT_EQ(LightReading::settingsOf(GetParam().bytes), GetParam().settings);
}

// All bytes at 255 read as red with the logo on and level 3. A level above 3 becomes 3, a logo
// byte of 2 reads as on, and 0xFE reads as off with the erased colour but on with 255, 255, 254.
INSTANTIATE_TEST_SUITE_P(
    Bytes, LightReadingTest,
    testing::Values(
        ReadingCase{"as stored", {10, 20, 30, 1, 2}, {10, 20, 30, 1, 2, {}}},
        ReadingCase{"erased", {255, 255, 255, 255, 255}, {255, 0, 0, 1, 3, {}}},
        ReadingCase{"erased, logo byte 0xFE", {255, 255, 255, 0xFE, 1}, {255, 0, 0, 0, 1, {}}},
        ReadingCase{
            "white with the logo on is white", {255, 255, 255, 1, 2}, {255, 255, 255, 1, 2, {}}},
        ReadingCase{
            "0xFE logo on a colour is on", {255, 255, 254, 0xFE, 0}, {255, 255, 254, 1, 0, {}}},
        ReadingCase{"level 7 is high", {1, 2, 3, 0, 7}, {1, 2, 3, 0, 3, {}}},
        ReadingCase{"logo byte 2 is on", {0, 0, 0, 2, 0}, {0, 0, 0, 1, 0, {}}}));

}  // namespace
