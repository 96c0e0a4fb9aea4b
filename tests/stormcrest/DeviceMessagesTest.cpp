#include <sys/stat.h>

#include "ProgramFixture.h"
#include "RunningEmulator.h"
#include "suite/LaunchPathFile.h"
#include "platform/qt/MessageWindow.h"
#include "core/Messages.h"
#include "stormcrest/TForm5Warning2.h"
#include "stormcrest/TForm6Loading.h"

using namespace stormcrest;
using core::TimerId;

class DeviceMessages : public ProgramFixture {
  protected:
    void startWithKeyboard() {
        setApFlag(0);
        start();
        ASSERT_TRUE(settle([&] { return program->engine().flags().devicePresent; }));
        // The start-up step: the raw-input watcher and the status query.
        runTimer(TimerId::FanTimer, 1);
    }

    testsupport::RunningEmulator keyboard{"messages"};
};

TEST_F(DeviceMessages, LaunchKeyStartsTheProgramBoundToIt) {
    const auto marker = temp / "launched";
    const auto script = temp / "launch.sh";
    testsupport::TempFolder::writeBytes(script, "#!/bin/sh\ntouch '" + marker.string() + "'\n");
    ::chmod(script.c_str(), 0700);
    suite::LaunchPathFile(documents() / "ZentorVyrel" / "LaunchPath.ini").write(1, 2, script.u16string());
    startWithKeyboard();

    // Profile 2, hotkey 3: 0x98 + 14 + 2.
    ASSERT_TRUE(keyboard.tell({"press-launch", "0xA8"}));

    EXPECT_TRUE(settle([&] { return std::filesystem::exists(marker); }, 10000));
}

TEST_F(DeviceMessages, FanIndicatorFollowsTheStatusReply) {
    startWithKeyboard();
    ASSERT_TRUE(settle([&] { return true; }, 100));
    EXPECT_TRUE(window().ImgLFanLine->isHidden());
    // The keyboard's notice of a change restarts the start-up step, whose query shows the fan.
    ASSERT_TRUE(keyboard.tell({"fan", "on"}));
    ASSERT_TRUE(settle([&] { return program->engine().enabled(TimerId::FanTimer); }));
    runTimer(TimerId::FanTimer, 1);
    EXPECT_TRUE(settle([&] { return !window().ImgLFanLine->isHidden(); }));
    ASSERT_TRUE(keyboard.tell({"fan", "off"}));
    ASSERT_TRUE(settle([&] { return program->engine().enabled(TimerId::FanTimer); }));
    runTimer(TimerId::FanTimer, 1);
    EXPECT_TRUE(settle([&] { return window().ImgLFanLine->isHidden(); }));
}

TEST_F(DeviceMessages, UnplugShowsTheNoticeAndPlugReadsBack) {
    startWithKeyboard();
    ASSERT_TRUE(keyboard.tell({"unplug"}));
    ASSERT_TRUE(settle([&] { return program->Form5Warning2->isVisible(); }));
    EXPECT_FALSE(window().isEnabled());
    ASSERT_TRUE(keyboard.tell({"plug"}));
    // The absence asked for a read-back at the next arrival.
    ASSERT_TRUE(settle([&] { return program->Form6Loading->isVisible(); }));
    EXPECT_FALSE(program->Form5Warning2->isVisible());
    EXPECT_FALSE(window().isEnabled());
}

TEST_F(DeviceMessages, SessionChangesStopAndRestartTheReadBack) {
    setApFlag(1);
    start();
    ASSERT_TRUE(settle([&] { return program->engine().flags().devicePresent; }));
    runTimer(TimerId::FanTimer, 1);
    runTimer(TimerId::Timer3, 1);
    ASSERT_TRUE(program->engine().flags().downloading);

    platform::MessageWindow::send(program->ZnForm3, messages::SessionChangeMessage, messages::SessionDisconnected, 0);
    EXPECT_FALSE(program->engine().flags().downloading);
    EXPECT_FALSE(program->Form6Loading->isVisible());
    EXPECT_FALSE(window().isEnabled());

    platform::MessageWindow::send(program->ZnForm3, messages::SessionChangeMessage, messages::SessionConnected, 0);
    EXPECT_TRUE(program->Form6Loading->isVisible());
    EXPECT_TRUE(program->engine().enabled(TimerId::FanTimer));
}
