#include <QMenu>
#include <QTimer>
#include <nlohmann/json.hpp>

#include "MouseActions.h"
#include "ReadyWindowFixture.h"
#include "RunningEmulator.h"
#include "stormcrest/TForm3Warning1.h"
#include "suite/LaunchPathFile.h"

using namespace stormcrest;

// A user's whole session: functions assigned through the menu, a standard key picked for key
// 11, the profile uploaded, then read back by a fresh program.
class EditFlow : public ReadyWindowFixture {
  protected:
    void choose(int key, int item) {
        mouse::press(window().bsSkinPanel[static_cast<std::size_t>(key - 1)]);
        ASSERT_TRUE(window().TntPopupMenu1->isVisible());
        window().pmenu[static_cast<std::size_t>(item - 1)]->trigger();
        window().TntPopupMenu1->hide();
    }
    QStringList captions() {
        QStringList texts;
        for (const QLabel* label : window().TntLabel) texts << label->text();
        return texts;
    }
};

TEST_F(EditFlow, AssignedFunctionsAndAPickedKeyComeBackFromTheKeyboard) {
    startReady();
    const std::u16string game = (temp / "bin" / "game").u16string();
    window().setProgramChoice([&] { return QString::fromStdU16String(game); });
    mouse::press(window().bsSkinButtonProfile[1]);
    choose(1, 3);
    choose(6, 12);
    choose(10, 16);
    choose(12, 11);
    keyButton(11)->click();
    mouse::move(standardKey(73));
    mouse::doubleClick(standardKey(73));
    ASSERT_EQ(model().bindings[4], 73);
    ASSERT_TRUE(session().modified());
    const QStringList edited = captions();
    window().bsSkinButtonSetData->click();
    ASSERT_TRUE(settleReady());

    stop();
    std::filesystem::remove(storeFile());
    setApFlag(1);
    start(&keyboard);
    ASSERT_TRUE(settleReady(20000));
    ASSERT_EQ(transfer().readBackFlag(), 0);
    mouse::press(window().bsSkinButtonProfile[1]);

    EXPECT_EQ(captions(), edited);
    EXPECT_EQ(captions()[0], "COPY");
    EXPECT_EQ(captions()[11], "LAUNCH game");
    EXPECT_EQ(model().bindings[4], 73);
    EXPECT_EQ(model().slot({1, 11}).launchPath.view(), game);
    // The picture shows key 11 on Space.
    mouse::move(standardKey(73));
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(11));
    EXPECT_EQ(window().Imagekbmark->pos(), markerOver(standardKey(73)));
}

// Through the devices against an emulator process: the program chosen for a LAUNCH key is kept
// over a profile switch answered NO, and the upload leaves the launch-path file and the keyboard
// agreeing on the key.
TEST_F(EditFlow, ChosenProgramOutlivesAProfileSwitchAndReachesTheFileWithTheKey) {
    testsupport::RunningEmulator device("launchpath");
    ASSERT_EQ(suite::ConfigurationFiles::saveStore({}, stormcrest::core::StoreChange::ReadBack),
              suite::ConfigurationFiles::Outcome::Done);
    setApFlag(0);
    start();
    ASSERT_TRUE(settleReady());
    const QString game = QString::fromStdString((temp / "bin" / "game").string());
    window().setProgramChoice([&] { return game; });
    mouse::press(window().bsSkinButtonProfile[0]);
    choose(1, 11);
    ASSERT_TRUE(session().modified());

    bool reminded = false;
    QTimer::singleShot(0, program->Form3Warning1, [&] {
        reminded = program->Form3Warning1->isVisible();
        program->Form3Warning1->bsSkinButtonNO->click();
    });
    mouse::press(window().bsSkinButtonProfile[1]);
    ASSERT_TRUE(reminded);
    mouse::press(window().bsSkinButtonProfile[0]);
    ASSERT_EQ(session().currentProfile(), 0);
    ASSERT_FALSE(session().modified());
    window().bsSkinButtonSetData->click();
    ASSERT_TRUE(settleReady());

    const suite::LaunchPathFile file(documents() / "ZentorVyrel" / "LaunchPath.ini");
    EXPECT_EQ(file.read(0, 0), game.toStdU16String());
    const auto dump = nlohmann::json::parse(device.dump());
    const std::string keyOne = dump["profiles"][0]["keys"][0]["bytes"];
    // Profile 1's key 1 starts its own launch code, 0x98.
    EXPECT_EQ(keyOne.substr(0, 8), "980098c0");
}
