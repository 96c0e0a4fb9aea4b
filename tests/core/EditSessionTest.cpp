/*
 * Checks EditSession, which applies the user's edits to a KeyboardModel and tracks their effect.
 * Each accepted edit changes the model, marks the session modified and calls the change listener
 * exactly once. Lighting edits also mark their profile's lighting unsaved until lightUploaded
 * clears it. Choices outside the function menu change nothing, and selecting an out-of-range
 * profile or slot is ignored. With no profile chosen, the session shows profile 0 and selects it
 * only when an operation takes the current profile.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "core/EditSession.h"
#include "core/FunctionChoices.h"

using namespace stormcrest::core;

namespace {

// The name doubles as the test's parameter name, so it must be a valid identifier.
struct EditCase {
    std::string name;
    std::function<void(EditSession&)> edit;
    // What the edit leaves in the model.
    std::function<bool(const KeyboardModel&)> applied;
};

class EditSessionEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(EditSessionEditTest, EachEditAppliesSetsModifiedAndTellsOnce) {
    KeyboardModel model;
    model.setLaunchCodes();
    EditSession session{model};
    int told = 0;
    // Counts listener calls; each edit must make exactly one.
    session.setChangeListener([&] { ++told; });

    GetParam().edit(session);

    EXPECT_TRUE(GetParam().applied(model));
    EXPECT_TRUE(session.modified());
    EXPECT_EQ(told, 1);
}

// Profile 3's light bytes 15 to 19 show the field order: colour 0, 128, 128, then 1 and 2.
const TLightSettings Teal{0, 128, 128, 1, 2, {}};

INSTANTIATE_TEST_SUITE_P(
    Edits, EditSessionEditTest,
    testing::Values(
        EditCase{"ChooseCut",
                 [](EditSession& s) {
                     // Menu choice 2 stores function code 2.
                     s.chooseFunction({1, 4}, 2);
                 },
                 [](const KeyboardModel& m) {
                     return m.slot({1, 4}).functionCode == 2;
                 }},
        EditCase{"ChooseLaunchWithAProgram",
                 [](EditSession& s) {
                     s.chooseFunction({0, 0}, FunctionChoices::Launch, u"/usr/bin/true");
                 },
                 [](const KeyboardModel& m) {
                     return m.slot({0, 0}).launchPath.view() == u"/usr/bin/true";
                 }},
        EditCase{"ChooseMacroSetsOnlyTheCode",
                 [](EditSession& s) {
                     // The macro choice only sets code 1; the record stays as freshRecord gives
                     // it.
                     s.chooseFunction({0, 2}, FunctionChoices::Macro);
                 },
                 [](const KeyboardModel& m) {
                     return m.slot({0, 2}).functionCode == 1 &&
                            m.slot({0, 2}).keyRecord == TKeySlot::freshRecord();
                 }},
        EditCase{"BindKey", [](EditSession& s) { s.bindKey(2, 3, 46); },
                 [](const KeyboardModel& m) { return m.bindings[11] == 46; }},
        EditCase{"ProfileFileLoaded", [](EditSession& s) { s.profileFileLoaded(); },
                 [](const KeyboardModel&) { return true; }},
        EditCase{"StoreLightKeepsBothCopies", [](EditSession& s) { s.storeLight(3, Teal); },
                 [](const KeyboardModel& m) {
                     // storeLight updates both the settings and profile 3's light bytes 15 to 19.
                     return m.config.profiles[3].light == Teal && m.lightBytes[15] == 0 &&
                            m.lightBytes[16] == 128 && m.lightBytes[18] == 1 &&
                            m.lightBytes[19] == 2;
                 }},
        EditCase{"ChangeLightKeepsOnlyTheSettings", [](EditSession& s) { s.changeLight(1, Teal); },
                 [](const KeyboardModel& m) {
                     // changeLight updates the settings only: byte 6 stays 0 although Teal's green
                     // is 128.
                     return m.config.profiles[1].light == Teal && m.lightBytes[6] == 0;
                 }},
        EditCase{"LightTriedKeepsTheModel", [](EditSession& s) { s.lightTried(); },
                 [](const KeyboardModel& m) {
                     // lightTried leaves the model equal to a fresh one, yet this edit test still
                     // expects it to mark the session modified and to tell the listener once.
                     KeyboardModel untouched;
                     untouched.setLaunchCodes();
                     return m.config == untouched.config && m.lightBytes == untouched.lightBytes;
                 }},
        EditCase{"StoreMacro",
                 [](EditSession& s) {
                     TKeyRecord record;
                     record.bytes[0] = 0x04;
                     record.bytes[1] = 0x43;
                     record.setKind(TKeyRecord::KindRepeatWhileHeld);
                     // The stored record keeps its own kind and pause byte, and the slot takes the
                     // given name.
                     s.storeMacro({4, 13}, record, u"MACRO");
                 },
                 [](const KeyboardModel& m) {
                     const TKeySlot& slot = m.slot({4, 13});
                     return slot.keyRecord.bytes[1] == 0x43 &&
                            slot.keyRecord.kind() == TKeyRecord::KindRepeatWhileHeld &&
                            slot.name.view() == u"MACRO";
                 }}),
    [](const testing::TestParamInfo<EditCase>& row) { return row.param.name; });

struct UnsavedLightCase {
    std::string name;
    std::function<void(EditSession&)> edit;
    // Expected unsaved-lighting flag for each profile after the edit.
    std::array<bool, ProfileCount> unsaved;
};

class EditSessionUnsavedLightTest : public testing::TestWithParam<UnsavedLightCase> {};

// Which profiles' lighting the keyboard's readings must leave alone until their upload.
TEST_P(EditSessionUnsavedLightTest, EditsOfTheLightingMarkTheirProfile) {
    KeyboardModel model;
    EditSession session{model};
    // Profile 4 is current, so profileFileLoaded marks profile 4.
    session.selectProfile(4);
    GetParam().edit(session);
    for (std::size_t p = 0; p < ProfileCount; ++p)
        EXPECT_EQ(session.lightUnsaved(p), GetParam().unsaved[p]) << "profile " << p;
    // Uploading profiles 1 and 4 clears every mark these cases make.
    session.lightUploaded(1);
    session.lightUploaded(4);
    for (const std::size_t p : {1u, 4u}) EXPECT_FALSE(session.lightUnsaved(p)) << "profile " << p;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditSessionUnsavedLightTest,
    testing::Values(UnsavedLightCase{"StoreLight",
                                     [](EditSession& s) { s.storeLight(1, Teal); },
                                     {false, true, false, false, false}},
                    UnsavedLightCase{"ChangeLight",
                                     [](EditSession& s) { s.changeLight(3, Teal); },
                                     {false, false, false, true, false}},
                    UnsavedLightCase{"ProfileFileIntoTheCurrentProfile",
                                     [](EditSession& s) { s.profileFileLoaded(); },
                                     {false, false, false, false, true}},
                    UnsavedLightCase{"LightTriedIsNoChangeOfTheModel",
                                     [](EditSession& s) { s.lightTried(); },
                                     {false, false, false, false, false}},
                    UnsavedLightCase{"KeyEdit",
                                     [](EditSession& s) {
                                         s.chooseFunction({1, 0}, 3);
                                     },
                                     {false, false, false, false, false}}),
    [](const testing::TestParamInfo<UnsavedLightCase>& row) { return row.param.name; });

TEST(EditSessionTest, AChoiceNoMenuGivesIsNoEdit) {
    KeyboardModel model;
    const KeyboardModel before = model;
    EditSession session{model};
    int told = 0;
    session.setChangeListener([&] { ++told; });
    // None of -1, 0, 18 and 1000 is a menu choice, so no call changes the model, sets modified or
    // tells the listener.
    for (int choice : {-1, 0, 18, 1000}) session.chooseFunction({0, 0}, choice);
    EXPECT_EQ(model.config, before.config);
    EXPECT_FALSE(session.modified());
    EXPECT_EQ(told, 0);
}

TEST(EditSessionTest, ChangesDealtWithKeepTheModel) {
    KeyboardModel model;
    EditSession session{model};
    session.chooseFunction({0, 1}, 3);
    // Dealing with the changes clears only the modified flag; the edit stays in the model.
    session.changesDealtWith();
    EXPECT_FALSE(session.modified());
    EXPECT_EQ(model.slot({0, 1}).functionCode, 3);
}

TEST(EditSessionTest, NoProfileBecomesTheFirstWhenAnOperationNeedsOne) {
    KeyboardModel model;
    EditSession session{model};
    EXPECT_FALSE(session.profileChosen());
    // Showing a profile reports 0 without choosing it; takeCurrentProfile does choose it.
    EXPECT_EQ(session.shownProfile(), 0u);
    EXPECT_FALSE(session.profileChosen());
    EXPECT_EQ(session.takeCurrentProfile(), 0u);
    EXPECT_EQ(session.currentProfile(), 0);

    session.selectProfile(3);
    EXPECT_EQ(session.takeCurrentProfile(), 3u);
    session.forgetProfile();
    EXPECT_EQ(session.currentProfile(), EditSession::NoProfile);
    // After forgetProfile, taking the current profile picks 0 again rather than 3.
    EXPECT_EQ(session.takeCurrentProfile(), 0u);
}

TEST(EditSessionTest, ProfilesAndSlotsOutOfRangeAreNotSelected) {
    KeyboardModel model;
    EditSession session{model};
    session.selectProfile(2);
    // 5 is past the last profile, so 2 stays current; likewise 14 is past the last slot, so 13
    // stays selected.
    session.selectProfile(5);
    EXPECT_EQ(session.currentProfile(), 2);
    session.selectSlot(13);
    session.selectSlot(14);
    EXPECT_EQ(session.selectedSlot(), 13u);
}

}  // namespace
