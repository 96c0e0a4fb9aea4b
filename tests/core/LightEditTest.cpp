// One profile's backlight being edited against the keyboard's preview: what each control's
// change does to the model, to Modified and to the keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "TransferFixture.h"
#include "core/ColourField.h"
#include "core/LightEdit.h"

using namespace stormcrest::core;
namespace map = stormcrest::core::MemoryMap;
using Sent = EmulatedKeyboard::Sent;
using Component = LightEdit::Component;

namespace {

// Builds the entry keyboard.sent records for a write command on the write collection, so that
// expected sequences can be compared whole.
Sent writeOf(std::uint16_t address, const CommandReport::Data& data) {
    return {WriteCollection, CommandReport::write(address, data)};
}

// Profile 3 current, its lighting on the keyboard (10, 20, 30), logo on, level 2; the preview's
// readings shown.
class LightEditTest : public TransferFixture {
  protected:
    void SetUp() override {
        // Index 2 is the profile the class comment calls 3. Its five lighting bytes are red,
        // green, blue, logo and level.
        setDeviceBytes(map::lightingAddress(2), {10, 20, 30, 1, 2});
        session.selectProfile(2);
        // The listener is set before open, so when the preview that open starts becomes ready, the
        // edit reads colour, logo and level from it.
        transfer.setPreviewReadyListener([this] { edit.takeReadings(); });
        edit.open();
        ASSERT_TRUE(clock.runUntilIdle());
        ASSERT_TRUE(transfer.previewEditable());
        // Clears Modified after setup, so each test sees only the changes its own steps cause.
        session.changesDealtWith();
        // Marks where setup's writes end, the 0xFF03 write from open among them, so sentSince
        // returns only what a test sends.
        sentBefore = keyboard.sent.size();
    }
    std::vector<Sent> sentSince() const {
        return {keyboard.sent.begin() + static_cast<std::ptrdiff_t>(sentBefore),
                keyboard.sent.end()};
    }
    const TLightSettings& light() const { return model.config.profiles[2].light; }
    // The model's stored lighting holds five bytes per profile, so profile index 2 takes bytes 10
    // to 14.
    std::vector<std::uint8_t> lightBytes() const {
        return {model.lightBytes.begin() + 10, model.lightBytes.begin() + 15};
    }

    LightEdit edit{session, [this]() -> Transfer& { return transfer; }};
    std::size_t sentBefore = 0;
};

}  // namespace

TEST_F(LightEditTest, OpensOnTheCurrentProfileAndTakesItsReadings) {
    EXPECT_EQ(edit.profile(), 2u);
    // The first write goes to 0xFF03 with 3, one more than index 2, in its second byte. Closing
    // writes the same address again.
    EXPECT_EQ(keyboard.sent.front(), writeOf(0xFF03, {0, 3, 0, 0, 0}));
    EXPECT_EQ(edit.colour(), (LightColour{10, 20, 30}));
    EXPECT_TRUE(edit.logoOn());
    EXPECT_EQ(edit.level(), 2);
}

namespace {

struct TypedCase {
    const char* name;
    double typed;
    LightEdit::Typed shown;
};

// Mixes the fixture into a parameterised test, so every row starts from the same opened edit.
class LightEditTypedTest : public LightEditTest, public testing::WithParamInterface<TypedCase> {};

}  // namespace

// Both the field and its slider show a number beyond 0..255 as the nearest end.
TEST_P(LightEditTypedTest, TypedNumberShowsInTheFieldAndTheSlider) {
    // 12.7 shows as 12, so the fraction is dropped rather than rounded.
    EXPECT_EQ(edit.type(Component::Green, GetParam().typed), GetParam().shown);
    EXPECT_EQ(edit.colour().green, GetParam().shown.slider);
    EXPECT_EQ(edit.colour().red, 10);
    // Typing moves only the controls: nothing is sent and Modified stays clear.
    EXPECT_TRUE(sentSince().empty());
    EXPECT_FALSE(session.modified());
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, LightEditTypedTest,
    testing::Values(TypedCase{"Above", 300, {255, 255}}, TypedCase{"Below", -5, {0, 0}},
                    TypedCase{"Brightest", 255, {255, 255}}, TypedCase{"Darkest", 0, {0, 0}},
                    TypedCase{"Fraction", 12.7, {12, 12}}),
    [](const testing::TestParamInfo<TypedCase>& row) { return row.param.name; });

TEST_F(LightEditTest, APickInsideTheFieldTakesItsColourAndCountsAsAChange) {
    // A pick changes only the edit's colour and Modified. The profile's settings and the keyboard
    // stay as they were.
    EXPECT_TRUE(edit.pick(60, 100));
    EXPECT_EQ(edit.colour(), ColourField::colourAt(60, 100));
    EXPECT_TRUE(session.modified());
    EXPECT_EQ(light(), (TLightSettings{10, 20, 30, 1, 2, {}}));
    EXPECT_TRUE(sentSince().empty());
}

TEST_F(LightEditTest, APickOutsideTheFieldDoesNothing) {
    // These points lie left of, right of, above and below the field.
    for (const auto& [x, y] : {std::pair{18, 100}, {166, 100}, {60, 30}, {60, 165}}) {
        EXPECT_FALSE(edit.pick(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(edit.colour(), (LightColour{10, 20, 30}));
    EXPECT_FALSE(session.modified());
}

TEST_F(LightEditTest, ALevelGoesIntoTheSettingsAsAChangeAndIsNotSent) {
    // A level changes the profile's settings and marks its light unsaved. The stored bytes at 10
    // to 14 keep level 2, and the keyboard gets nothing.
    edit.chooseLevel(0);
    EXPECT_EQ(light().level, 0);
    EXPECT_EQ(edit.level(), 0);
    EXPECT_TRUE(session.modified());
    EXPECT_TRUE(session.lightUnsaved(2));
    EXPECT_EQ(lightBytes(), (std::vector<std::uint8_t>{10, 20, 30, 1, 2}));
    EXPECT_TRUE(sentSince().empty());
}

TEST_F(LightEditTest, TheLogoLightIsSentAndGoesIntoTheSettingsAsAChange) {
    // Each switch writes the new logo state at once into the first data byte at 0xFF01: here off,
    // then on again.
    edit.switchLogo();
    EXPECT_FALSE(edit.logoOn());
    EXPECT_EQ(light().logo, 0);
    EXPECT_TRUE(session.modified());
    edit.switchLogo();
    EXPECT_EQ(light().logo, 1);
    EXPECT_EQ(sentSince(), (std::vector<Sent>{writeOf(0xFF01, {0, 0, 0, 0, 0}),
                                              writeOf(0xFF01, {1, 0, 0, 0, 0})}));
    EXPECT_EQ(keyboard.device.light().logo, 1);
}

TEST_F(LightEditTest, ApplyShowsColourAndLevelButTheModelKeepsItsColour) {
    // Apply writes the colour to 0xFF02 and then the level to 0xFF00, and green keeps its reading
    // of 20. Modified is set, yet the settings keep 10, 20, 30 and the light does not count as
    // unsaved.
    edit.slide(Component::Red, 200);
    edit.slide(Component::Blue, 0);
    edit.apply();
    EXPECT_EQ(sentSince(), (std::vector<Sent>{writeOf(0xFF02, {200, 20, 0, 0, 0}),
                                              writeOf(0xFF00, {2, 0, 0, 0, 0})}));
    EXPECT_EQ(light(), (TLightSettings{10, 20, 30, 1, 2, {}}));
    EXPECT_TRUE(session.modified());
    EXPECT_FALSE(session.lightUnsaved(2));
}

TEST_F(LightEditTest, StoreKeepsColourLogoAndLevelInBothCopies) {
    edit.slide(Component::Red, 40);
    edit.slide(Component::Green, 50);
    edit.slide(Component::Blue, 60);
    edit.switchLogo();
    edit.chooseLevel(1);
    // Clearing Modified here shows that store itself sets it again.
    session.changesDealtWith();
    edit.store();
    EXPECT_EQ(light(), (TLightSettings{40, 50, 60, 0, 1, {}}));
    EXPECT_EQ(lightBytes(), (std::vector<std::uint8_t>{40, 50, 60, 0, 1}));
    EXPECT_TRUE(session.modified());
    EXPECT_TRUE(session.lightUnsaved(2));
}

TEST_F(LightEditTest, ClosingTwiceReleasesThePreviewOnce) {
    // The second close sends nothing. There is a single 0xFF03 write with 1 in its first byte, and
    // the device's preview profile goes back to 0.
    edit.close();
    edit.close();
    EXPECT_EQ(sentSince(), (std::vector<Sent>{writeOf(0xFF03, {1, 0, 0, 0, 0})}));
    EXPECT_EQ(keyboard.device.light().previewProfile, 0);
}
