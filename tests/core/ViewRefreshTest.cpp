#include <gtest/gtest.h>

#include <map>

#include "RecordingLaunchPathStore.h"
#include "core/ViewRefresh.h"

using namespace stormcrest::core;

namespace {

// A language file with texts for 1..16 and 99, and an empty (missing) value for 2.
std::optional<std::u16string> languageText(std::int32_t id) {
    static const std::map<std::int32_t, std::u16string> texts = {
        {1, u"Macro"},  {3, u"Copy"},     {11, u"Launch"},
        {16, u"Right"}, {17, u"Default"}, {99, u"Ninety-nine"}};
    const auto found = texts.find(id);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

struct PanelCase {
    std::int32_t code;
    std::optional<std::u16string> caption;
    std::u16string hint;
};

class ViewRefreshTest : public testing::TestWithParam<PanelCase> {};

}  // namespace

TEST_P(ViewRefreshTest, PanelShowsTheFunctionCodesText) {
    const PanelCase& c = GetParam();
    KeyboardModel model;
    EditSession session{model};
    session.selectProfile(2);
    model.slot({2, 5}).functionCode = c.code;
    RecordingLaunchPathStore paths;

    const auto panels = ViewRefresh::run(session, languageText, &paths);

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

TEST(ViewRefresh, WithoutLaunchPathFileStopsAfterTheFirstLaunchSlot) {
    KeyboardModel model;
    EditSession session{model};
    session.selectProfile(1);
    model.slot({1, 2}).functionCode = 3;
    model.slot({1, 4}).functionCode = 11;
    model.slot({1, 4}).launchPath.assign(u"/kept");
    model.slot({1, 6}).functionCode = 3;

    const auto panels = ViewRefresh::run(session, languageText, nullptr);

    ASSERT_EQ(panels.size(), 5U);
    EXPECT_EQ(panels[2].caption, u"Copy");
    EXPECT_EQ(panels[4].caption, u"Launch");
    EXPECT_EQ(model.slot({1, 4}).launchPath.view(), u"/kept");
}
