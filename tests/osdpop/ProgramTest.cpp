/*
 * Runs the built program as child processes to check that only one instance runs and which command
 * line makes the running one quit. It then drives OsdpopWindow in this process against an
 * in-process keyboard.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ChildProcess.h"
#include "EventLoopWait.h"
#include "InProcessKeyboard.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "client/InstanceNames.h"
#include "osdpop/OsdpopWindow.h"
#include "osdpop/PopupPictures.h"
#include "osdpop/PopupWindow.h"

using stormcrest::core::OsdSign;

namespace {

struct QuitCase {
    const char* name;
    std::vector<std::string> args;
    bool firstEnds;
};

// Prints the case name and then each argument in quotes, so an argument such as "/Q" or "x" can be
// told apart in the output.
void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.name << ':';
    for (const std::string& arg : c.args) *out << " \"" << arg << '"';
}

class SingleInstance : public testing::TestWithParam<QuitCase> {
  public:
    static bool instanceRuns() { return client::InstanceNames::Popup.channel().findRunning(); }
    static bool waitFor(const std::function<bool()>& condition) {
        return testsupport::waitUntil(condition, std::chrono::seconds(10),
                                      testsupport::sleepBriefly);
    }

    testsupport::TempFolder temp;
};

}  // namespace

// The first instance starts with no arguments and must be found before the second starts. The
// second always exits with 0, and only the case with exactly "/q" alone expects the first to end
// with 0 as well.
TEST_P(SingleInstance, SecondStartEndsAndOnlyExactlySlashQEndsTheFirst) {
    const QuitCase& c = GetParam();
    testsupport::ChildProcess first(OSDPOP_BINARY, {}, temp.path());
    ASSERT_TRUE(waitFor(instanceRuns)) << first.running() << first.standardError();

    const auto second = testsupport::runToEnd(OSDPOP_BINARY, c.args, temp.path());

    EXPECT_EQ(second.exitCode, 0);
    if (c.firstEnds) {
        EXPECT_TRUE(waitFor([&] { return !first.running(); }));
        EXPECT_EQ(first.wait(), 0);
    } else {
        // Gives a quit that should not happen time to act before checking that the first instance
        // still runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(first.running());
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, SingleInstance,
                         testing::Values(QuitCase{"plain", {}, false},
                                         QuitCase{"quit", {"/q"}, true},
                                         QuitCase{"capitalQ", {"/Q"}, false},
                                         QuitCase{"quitWithMore", {"/q", "x"}, false},
                                         QuitCase{"quitLonger", {"/quit"}, false}),
                         [](const testing::TestParamInfo<QuitCase>& param) {
                             return param.param.name;
                         });

TEST(OsdpopWindow, ProfileChangedOnTheKeyboardShowsTheProfileAfterTheStatusQuery) {
    testsupport::InProcessKeyboard keyboard;
    osdpop::PopupWindow popup(osdpop::PopupPictures(QString()), [] { return true; });
    osdpop::OsdpopWindow window(keyboard, popup);
    window.start();
    // Waits, without asserting, for the emulated device to be plugged in before the profile change
    // is told.
    testsupport::waitUntil([&] { return keyboard.device().plugged(); });

    ASSERT_TRUE(keyboard.tell({"profile", "3"}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return popup.isVisible(); }));

    // The status query is the only feature report the keyboard gets before the profile picture
    // shows.
    EXPECT_EQ(keyboard.featureReports(), std::vector<std::string>{"04ffff0000000000"});
    EXPECT_EQ(popup.picture(), osdpop::PopupPictures(QString()).picture(OsdSign::Profile3));
}
