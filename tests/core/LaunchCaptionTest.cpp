/*
 * Checks LaunchCaption::withProgram, which takes a panel whose caption and second text both hold
 * the function's text, plus a launch path, and returns the panel naming that program. Each
 * CaptionCase row gives the function text, the path and the whole PanelText expected, and the
 * suite names each run after the row's name, which gtest needs to be a valid identifier.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/LaunchCaption.h"

using stormcrest::core::LaunchCaption;
using stormcrest::core::PanelText;

namespace {

struct CaptionCase {
    const char* name;
    std::u16string functionText;
    std::u16string launchPath;
    PanelText shown;
};

class LaunchCaptionTest : public testing::TestWithParam<CaptionCase> {};

}  // namespace

TEST_P(LaunchCaptionTest, PanelNamesTheProgramAndHintsItsPath) {
    const CaptionCase& c = GetParam();
    const PanelText plain{3, c.functionText, c.functionText};
    EXPECT_EQ(LaunchCaption::withProgram(plain, c.launchPath), c.shown);
}

// For "/opt/games/run game" the caption gains the part after the last slash, "run game", while the
// second text becomes the whole path. A path ending in a slash is added to the caption whole, and
// an empty or blank path leaves the panel as built.
INSTANTIATE_TEST_SUITE_P(
    Paths, LaunchCaptionTest,
    testing::Values(
        CaptionCase{"program", u"LAUNCH", u"/opt/games/run game",
                    PanelText{3, u"LAUNCH run game", u"/opt/games/run game"}},
        CaptionCase{"bareName", u"LAUNCH", u"xterm", PanelText{3, u"LAUNCH xterm", u"xterm"}},
        // Without the language file's text the name stands alone.
        CaptionCase{"noFunctionText", u"", u"/usr/bin/xterm",
                    PanelText{3, u"xterm", u"/usr/bin/xterm"}},
        CaptionCase{"folderPath", u"LAUNCH", u"/opt/games/",
                    PanelText{3, u"LAUNCH /opt/games/", u"/opt/games/"}},
        // Cancelled, or missing from the launch-path file: the panel stays as it was.
        CaptionCase{"cancelled", u"LAUNCH", u"", PanelText{3, u"LAUNCH", u"LAUNCH"}},
        CaptionCase{"missingEntry", u"LAUNCH", u" ", PanelText{3, u"LAUNCH", u"LAUNCH"}}),
    [](const testing::TestParamInfo<CaptionCase>& param) { return param.param.name; });
