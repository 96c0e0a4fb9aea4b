/*
 * Checks ViewRefresh::run, which builds one panel text per slot of the current profile from a
 * language-text lookup and fills LAUNCH slots' paths from a launch-path store. It covers captions
 * and hints per function code, falling back to the first profile when none is chosen, and stopping
 * early when there is no path store. It also checks when a path the user chose outlives a refresh:
 * it is kept until the profile is uploaded, loaded or read back, and it is kept across changes to
 * other profiles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "RecordingLaunchPathStore.h"
#include "core/ConfigurationMapper.h"
#include "core/LaunchPaths.h"
#include "core/ReplyCollector.h"
#include "core/ViewRefresh.h"

using namespace stormcrest::core;

namespace {

// A language file with texts for 1..16 and 99, and an empty (missing) value for 2.
std::optional<std::u16string> languageText(std::int32_t id) {
    // Only ids 1, 3, 11, 16, 17 and 99 have text; any other id, 2 among them, finds nothing and
    // yields nullopt.
    static const std::map<std::int32_t, std::u16string> texts = {
        {1, u"Macro"},  {3, u"Copy"},     {11, u"Launch"},
        {16, u"Right"}, {17, u"Default"}, {99, u"Ninety-nine"}};
    const auto found = texts.find(id);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

// caption is nullopt where the panel's caption must be left unset rather than set to a text.
struct PanelCase {
    std::int32_t code;
    std::optional<std::u16string> caption;
    std::u16string hint;
};

class ViewRefreshTest : public testing::TestWithParam<PanelCase> {};

}  // namespace

// Only slot 5 of profile 2 gets the code under test; the other slots keep their default code.
TEST_P(ViewRefreshTest, PanelShowsTheFunctionCodesText) {
    const PanelCase& c = GetParam();
    KeyboardModel model;
    EditSession session{model};
    session.selectProfile(2);
    model.slot({2, 5}).functionCode = c.code;
    RecordingLaunchPathStore paths;

    const auto panels = ViewRefresh::run(session, languageText, &paths);

    // One panel comes back for each slot.
    ASSERT_EQ(panels.size(), SlotCount);
    EXPECT_EQ(panels[5].slot, 5U);
    EXPECT_EQ(panels[5].caption, c.caption);
    EXPECT_EQ(panels[5].hint, c.hint);
}

INSTANTIATE_TEST_SUITE_P(
    FunctionCodes, ViewRefreshTest,
    testing::Values(PanelCase{0, u"", u""}, PanelCase{1, u"Macro", u"Macro"},
                    PanelCase{3, u"Copy", u"Copy"},
                    // An empty value in the language file is a missing string: empty texts.
                    PanelCase{2, u"", u""}, PanelCase{11, u"Launch", u"Launch"},
                    PanelCase{16, u"Right", u"Right"},
                    // DEFAULT shows an empty panel and an empty hint whatever the file says.
                    PanelCase{17, u"", u""},
                    // A code no menu item gives leaves the caption and shows its string as hint.
                    PanelCase{99, std::nullopt, u"Ninety-nine"}, PanelCase{-4, std::nullopt, u""}));

// With no profile chosen, run selects profile 0. Slot 0 of profile 1 holds a different code, so
// the caption "Copy" shows which profile was read.
TEST(ViewRefresh, NoProfileChosenRefreshesTheFirst) {
    KeyboardModel model;
    EditSession session{model};
    session.forgetProfile();
    model.slot({0, 0}).functionCode = 3;
    model.slot({1, 0}).functionCode = 1;
    RecordingLaunchPathStore paths;

    const auto panels = ViewRefresh::run(session, languageText, &paths);

    EXPECT_EQ(session.currentProfile(), 0);
    EXPECT_EQ(panels[0].caption, u"Copy");
}

// Two LAUNCH slots: slot 13 has an entry in the store and slot 12 has none, only a stale path in
// the model.
TEST(ViewRefresh, LaunchSlotTakesItsPathFromTheLaunchPathFile) {
    KeyboardModel model;
    EditSession session{model};
    session.selectProfile(4);
    model.slot({4, 13}).functionCode = 11;
    model.slot({4, 12}).functionCode = 11;
    model.slot({4, 12}).launchPath.assign(u"/old/path");
    RecordingLaunchPathStore paths;
    paths.values[{4, 13}] = u"/usr/bin/true";

    const auto panels = ViewRefresh::run(session, languageText, &paths);

    EXPECT_EQ(model.slot({4, 13}).launchPath.view(), u"/usr/bin/true");
    // A missing entry is a single space.
    EXPECT_EQ(model.slot({4, 12}).launchPath.view(), u" ");
    // The panel names the program and hints its whole path; without one it shows the function.
    EXPECT_EQ(panels[13], (PanelText{13, u"Launch true", u"/usr/bin/true"}));
    EXPECT_EQ(panels[12], (PanelText{12, u"Launch", u"Launch"}));
}

// Passing no store makes the refresh stop at the first LAUNCH slot, slot 4. Slot 6 is never
// reached, and slot 4 keeps its own path.
TEST(ViewRefresh, WithoutLaunchPathFileStopsAfterTheFirstLaunchSlot) {
    KeyboardModel model;
    EditSession session{model};
    session.selectProfile(1);
    model.slot({1, 2}).functionCode = 3;
    model.slot({1, 4}).functionCode = 11;
    model.slot({1, 4}).launchPath.assign(u"/kept");
    model.slot({1, 6}).functionCode = 3;

    const auto panels = ViewRefresh::run(session, languageText, nullptr);

    // Five panels means slots 0 through 4.
    ASSERT_EQ(panels.size(), 5U);
    EXPECT_EQ(panels[2].caption, u"Copy");
    EXPECT_EQ(panels[4].caption, u"Launch");
    EXPECT_EQ(model.slot({1, 4}).launchPath.view(), u"/kept");
}

namespace {

// Profile 1 (index 0) current. Slot 2 is the LAUNCH key the user edits; slot 7 a LAUNCH key
// left alone, whose path always comes from the file.
class LaunchPathRefresh {
  public:
    // Slot 2 of profile index 0 is the one whose chosen path is under test.
    static constexpr SlotAddress Edited{0, 2};
    // Slot 7 is never edited, so its path must always come from the store.
    static constexpr SlotAddress Untouched{0, 7};

    // Both slots get function 11 and a stale path, so every row can tell whether a path came from
    // the store, from the user or from neither.
    LaunchPathRefresh() {
        model.setLaunchCodes();
        session.selectProfile(0);
        for (const SlotAddress at : {Edited, Untouched}) model.assignFunction(at, 11);
        model.slot(Edited).launchPath.assign(u"/stale/edited");
        model.slot(Untouched).launchPath.assign(u"/stale/untouched");
    }

    // A file of the given kind with the same LAUNCH keys, slot 2's with a path of its own.
    static ConfigurationImage fileWithLaunchKey(ConfigurationFileKind kind) {
        KeyboardModel source;
        source.setLaunchCodes();
        for (const SlotAddress at : {Edited, Untouched}) source.assignFunction(at, 11);
        source.slot(Edited).launchPath.assign(u"/in/loaded/file");
        return kind == ConfigurationFileKind::Store ? ConfigurationMapper::storeImage(source)
                                                    : ConfigurationMapper::profileImage(source, 0);
    }
    // The key area read back from the start to past slot 2 of profile 1.
    void readBackThroughEditedSlot() {
        ReplyCollector collector;
        collector.start();
        while (collector.offset() < (Edited.slot + 1) * TKeyRecord::Size)
            collector.collect({0x98, 0x00, 0x98, 0xC0, 0x00}, model);
    }

    KeyboardModel model;
    EditSession session{model};
    RecordingLaunchPathStore file;
};

// name also serves as the generated test name, so it must be a valid gtest identifier.
struct SinceCase {
    std::string name;
    // What happens between the program chosen for slot 2 and the refresh.
    std::function<void(LaunchPathRefresh&)> since;
    // Slot 2's path after the refresh.
    std::u16string expected;

    friend void PrintTo(const SinceCase& row, std::ostream* out) { *out << row.name; }
};

class LaunchPathRefreshTest : public testing::TestWithParam<SinceCase> {};

}  // namespace

// The store is written after `since` runs, so what the refresh reads is always these values,
// whatever `since` wrote.
TEST_P(LaunchPathRefreshTest, ARefreshKeepsAPathTheUserChoseUntilItIsUploadedOrReplaced) {
    LaunchPathRefresh r;
    GetParam().since(r);
    // Whatever wrote the file last, this is what it holds when the view refreshes.
    r.file.values[{0, LaunchPathRefresh::Edited.slot}] = u"/in/launch/file";
    r.file.values[{0, LaunchPathRefresh::Untouched.slot}] = u"/in/launch/file/too";

    ViewRefresh::run(r.session, languageText, &r.file);

    EXPECT_EQ(r.model.slot(LaunchPathRefresh::Edited).launchPath.view(), GetParam().expected);
    // The untouched slot takes the store's path in every row.
    EXPECT_EQ(r.model.slot(LaunchPathRefresh::Untouched).launchPath.view(), u"/in/launch/file/too");
}

INSTANTIATE_TEST_SUITE_P(
    ChosenPaths, LaunchPathRefreshTest,
    testing::Values(
        SinceCase{"NothingChosenTakesTheFile", [](LaunchPathRefresh&) {}, u"/in/launch/file"},
        SinceCase{"ChosenIsKept",
                  [](LaunchPathRefresh& r) {
                      r.session.chooseFunction(LaunchPathRefresh::Edited, 11, u"/usr/bin/game");
                  },
                  u"/usr/bin/game"},
        SinceCase{"CancelledChooserKeepsTheEmptyPath",
                  [](LaunchPathRefresh& r) {
                      // An empty chosen path counts as a choice, so the refresh keeps it empty
                      // instead of taking the store's value.
                      r.session.chooseFunction(LaunchPathRefresh::Edited, 11, u"");
                  },
                  u""},
        SinceCase{"ChosenAndRefreshedBeforeIsStillKept",
                  [](LaunchPathRefresh& r) {
                      r.session.chooseFunction(LaunchPathRefresh::Edited, 11, u"/usr/bin/game");
                      // A refresh in between does not use up the choice, and the second refresh
                      // still keeps it.
                      ViewRefresh::run(r.session, languageText, &r.file);
                  },
                  u"/usr/bin/game"},
        SinceCase{"ChosenThenUploadedTakesTheFile",
                  [](LaunchPathRefresh& r) {
                      r.session.chooseFunction(LaunchPathRefresh::Edited, 11, u"/usr/bin/game");
                      LaunchPaths::writeAtUpload(r.model, 0, r.file);
                  },
                  u"/in/launch/file"},
        SinceCase{"ChosenThenAnotherProfileUploadedIsKept",
                  [](LaunchPathRefresh& r) {
                      r.session.chooseFunction(LaunchPathRefresh::Edited, 11, u"/usr/bin/game");
                      // Uploading profile 1 leaves profile 0's choice in place; only an upload of
                      // the slot's own profile releases it.
                      LaunchPaths::writeAtUpload(r.model, 1, r.file);
                  },
                  u"/usr/bin/game"},
        SinceCase{"ChosenThenStoreLoadedTakesTheFile",
                  [](LaunchPathRefresh& r) {
                      r.session.chooseFunction(LaunchPathRefresh::Edited, 11, u"/usr/bin/game");
                      ConfigurationMapper::loadStore(
                          LaunchPathRefresh::fileWithLaunchKey(ConfigurationFileKind::Store),
                          r.model);
                  },
                  u"/in/launch/file"},
        SinceCase{"ChosenThenProfileFileLoadedTakesTheFile",
                  [](LaunchPathRefresh& r) {
                      r.session.chooseFunction(LaunchPathRefresh::Edited, 11, u"/usr/bin/game");
                      // Loading a profile file into profile 0 releases the choice, while loading
                      // into profile 3 below does not.
                      ConfigurationMapper::loadProfile(
                          LaunchPathRefresh::fileWithLaunchKey(ConfigurationFileKind::Profile),
                          r.model, 0);
                  },
                  u"/in/launch/file"},
        SinceCase{"ChosenThenProfileFileLoadedIntoAnotherProfileIsKept",
                  [](LaunchPathRefresh& r) {
                      r.session.chooseFunction(LaunchPathRefresh::Edited, 11, u"/usr/bin/game");
                      ConfigurationMapper::loadProfile(
                          LaunchPathRefresh::fileWithLaunchKey(ConfigurationFileKind::Profile),
                          r.model, 3);
                  },
                  u"/usr/bin/game"},
        SinceCase{"ChosenThenReadBackTakesTheFile",
                  [](LaunchPathRefresh& r) {
                      r.session.chooseFunction(LaunchPathRefresh::Edited, 11, u"/usr/bin/game");
                      // Reading the slot back from the keyboard also releases the choice.
                      r.readBackThroughEditedSlot();
                  },
                  u"/in/launch/file"}),
    [](const testing::TestParamInfo<SinceCase>& row) { return row.param.name; });
