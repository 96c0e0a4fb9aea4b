#include <sys/stat.h>

#include "ProgramFixture.h"
#include "core/Messages.h"
#include "core/TransferPhase.h"
#include "platform/qt/MessageWindow.h"
#include "stormcrest/TForm5Warning2.h"
#include "stormcrest/TForm6Loading.h"
#include "suite/LaunchPathFile.h"

using namespace stormcrest;
using core::TransferPhase;

class DeviceMessages : public ProgramFixture {
  protected:
    // Started with the store loaded and the start-up step (raw-input watcher, status query) done.
    void startWithKeyboard() {
        setApFlag(0);
        start(&keyboard);
        ASSERT_TRUE(settleReady());
    }
};

TEST_F(DeviceMessages, LaunchKeyStartsTheProgramBoundToIt) {
    const auto marker = temp / "launched";
    const auto script = temp / "launch.sh";
    testsupport::TempFolder::writeBytes(script, "#!/bin/sh\ntouch '" + marker.string() + "'\n");
    ::chmod(script.c_str(), 0700);
    suite::LaunchPathFile(documents() / "ZentorVyrel" / "LaunchPath.ini")
        .write(1, 2, script.u16string());
    startWithKeyboard();

    // Profile 2, hotkey 3: 0x98 + 14 + 2.
    ASSERT_TRUE(keyboard.tell({"press-launch", "0xA8"}));

    EXPECT_TRUE(settle([&] { return std::filesystem::exists(marker); }, 10000));
}

TEST_F(DeviceMessages, FanIndicatorFollowsTheStatusReply) {
    startWithKeyboard();
    EXPECT_TRUE(window().ImgLFanLine->isHidden());
    // The keyboard's notice of a change restarts the start-up step, whose query shows the fan.
    ASSERT_TRUE(keyboard.tell({"fan", "on"}));
    EXPECT_TRUE(settle([&] { return !window().ImgLFanLine->isHidden(); }));
    ASSERT_TRUE(keyboard.tell({"fan", "off"}));
    EXPECT_TRUE(settle([&] { return window().ImgLFanLine->isHidden(); }));
}

TEST_F(DeviceMessages, UnplugShowsTheNoticeAndPlugReadsBack) {
    startWithKeyboard();
    ASSERT_TRUE(keyboard.tell({"unplug"}));
    ASSERT_TRUE(settle([&] { return program->Form5Warning2->isVisible(); }));
    EXPECT_FALSE(window().isEnabled());
    ASSERT_TRUE(keyboard.tell({"plug"}));
    // The absence asked for a read-back at the next arrival.
    ASSERT_TRUE(settle([&] { return transfer().phase() == TransferPhase::ReadingKeys; }));
    EXPECT_TRUE(program->Form6Loading->isVisible());
    EXPECT_FALSE(program->Form5Warning2->isVisible());
    EXPECT_FALSE(window().isEnabled());
    ASSERT_TRUE(settleReady());
    EXPECT_EQ(transfer().readBackFlag(), 0);
    EXPECT_TRUE(window().isEnabled());
}

TEST_F(DeviceMessages, SessionChangesStopAndRestartTheReadBack) {
    setApFlag(1);
    start(&keyboard);
    ASSERT_TRUE(settle([&] { return transfer().phase() == TransferPhase::ReadingKeys; }));

    platform::MessageWindow::send(program->ZnForm3, messages::SessionChangeMessage,
                                  messages::SessionDisconnected, 0);
    EXPECT_EQ(transfer().phase(), TransferPhase::Idle);
    EXPECT_FALSE(program->Form6Loading->isVisible());
    EXPECT_FALSE(window().isEnabled());

    platform::MessageWindow::send(program->ZnForm3, messages::SessionChangeMessage,
                                  messages::SessionConnected, 0);
    EXPECT_TRUE(program->Form6Loading->isVisible());
    EXPECT_EQ(transfer().phase(), TransferPhase::QueryingStatus);
}

TEST_F(DeviceMessages, OnlyTheSessionChangeIsLookedAt) {
    startWithKeyboard();
    window().AppEvtMessage(messages::SessionChangeMessage + 1, messages::SessionConnected);
    platform::MessageWindow::send(program->ZnForm3, messages::SessionChangeMessage, 3, 0);
    EXPECT_EQ(transfer().readBackFlag(), 0);
    EXPECT_EQ(transfer().phase(), TransferPhase::Idle);
    EXPECT_TRUE(window().isEnabled());
    EXPECT_FALSE(program->Form6Loading->isVisible());
}
