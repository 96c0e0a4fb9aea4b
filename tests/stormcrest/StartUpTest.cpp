/*
 * Exercises program start-up through ProgramFixture: start() builds the main window and its
 * dialogs, and each test then checks one outcome. The outcomes are the window names and size, the
 * texts with or without the language file, the version label read from the registry, the plug-in
 * notice when no keyboard is handed in, and the two start-up paths chosen by the AP flag. With
 * flag 0 the store file is loaded. With flag 1 the keyboard is read back and the flag is cleared
 * afterwards.
 */
#include <QApplication>
#include <QTimer>

#include "ProgramFixture.h"
#include "core/ConfigurationFile.h"
#include "core/TransferPhase.h"
#include "stormcrest/TForm2Macro.h"
#include "stormcrest/TForm3Warning1.h"
#include "stormcrest/TForm4Repeat.h"
#include "stormcrest/TForm5Warning2.h"
#include "stormcrest/TForm6Loading.h"
#include "stormcrest/TLightOptionForm.h"

using namespace stormcrest;
using core::TransferPhase;

namespace {

// A null window counts as hidden, so settle predicates can poll before a form exists without a
// separate null check.
bool visible(const QWidget* window) {
    return window != nullptr && window->isVisible();
}

}  // namespace

using StartUp = ProgramFixture;

TEST_F(StartUp, WindowsAreCreatedInOrderWithTheirNames) {
    auto& started = start();
    const std::vector<std::pair<QWidget*, const char*>> windows = {
        {started.ZnForm3, "ZnForm3"},
        {started.Form2Macro, "Form2Macro"},
        {started.Form3Warning1, "Form3Warning1"},
        {started.Form4Repeat, "Form4Repeat"},
        {started.Form5Warning2, "Form5Warning2"},
        {started.Form6Loading, "Form6Loading"},
        {started.LightOptionForm, "LightOptionForm"}};
    for (const auto& [window, name] : windows) {
        // ASSERT, not EXPECT, so a missing window ends the test before objectName() dereferences
        // it; the streamed name tells which window was missing.
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->objectName(), QString::fromLatin1(name));
    }
    // The main window has no title of its own and opens at a fixed 780 by 540.
    EXPECT_TRUE(window().windowTitle().isEmpty());
    EXPECT_EQ(window().size(), QSize(780, 540));
    // A fresh progress dialog shows the frame and the first segment only.
    EXPECT_FALSE(started.Form6Loading->Image2->isHidden());
    EXPECT_FALSE(started.Form6Loading->img[0]->isHidden());
    // Segments 1 to 7 must be hidden; segment 0 was checked on its own above.
    for (std::size_t i = 1; i < 8; ++i) EXPECT_TRUE(started.Form6Loading->img[i]->isHidden()) << i;
}

TEST_F(StartUp, LanguageFileReplacesHintsAndKeepsTheBuffers) {
    start();
    EXPECT_EQ(window().bsSkinButtonSetData->toolTip(), "UPLOAD");
    EXPECT_EQ(window().bsSkinButtonReset->toolTip(), "RESET");
    EXPECT_EQ(window().pmenu[16]->text(), "DEFAULT");
    // The loading caption and the interface font come only from the language file; without it the
    // caption stays empty, as the next test shows.
    EXPECT_EQ(program->state().loadingCaption, "Loading..");
    EXPECT_EQ(program->state().interfaceFont.family(), "Arial");
    EXPECT_EQ(program->Form5Warning2->TntLabel1->text(),
              "Please plug-in Gaming Device to start the preset configuration !");
}

TEST_F(StartUp, WithoutLanguageFileTheFormsKeepTheirOwnTexts) {
    // Removed before start() so the program never sees a language file in its folder.
    std::filesystem::remove(temp / "app" / "UILANG.lng");
    start();
    EXPECT_EQ(window().bsSkinButtonSetData->toolTip(), "UPLOAD");
    EXPECT_EQ(window().TntLabelVer->text(), "VERSION : V.1.0.0.0");
    EXPECT_TRUE(program->state().loadingCaption.isEmpty());
    // Texts that the language file replaces unconditionally are empty without it.
    EXPECT_TRUE(program->Form5Warning2->TntLabel1->text().isEmpty());
}

TEST_F(StartUp, VersionLabelShowsTheInstalledVersion) {
    // Written under the machine hive before start(), because the label is filled in while the
    // window is built; the label then reads "VERSION : V." followed by this string.
    platform::FileRegistry::writeString(
        platform::Hive::Machine,
        u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Stormcrest", u"DisplayVersion",
        u"2.4.1", platform::CreateKey::Yes);
    start();
    EXPECT_EQ(window().TntLabelVer->text(), "VERSION : V.2.4.1");
}

TEST_F(StartUp, WithoutKeyboardThePlugInNoticeShowsAndItsOkEndsTheProgram) {
    start();
    ASSERT_TRUE(settle([&] { return visible(program->Form5Warning2); }));
    EXPECT_FALSE(window().isEnabled());
    // The timers below use guard as their context, so if the test leaves early they are dropped
    // with it instead of firing on a finished test.
    QObject guard;
    QTimer::singleShot(0, &guard, [&] { program->Form5Warning2->bsSkinButtonOK->click(); });
    // If the OK click fails to end the program, this fallback exits the loop with 1 after five
    // seconds, so the check below fails instead of hanging.
    QTimer::singleShot(5000, &guard, [] { QCoreApplication::exit(1); });
    // exec() returns 0 only when clicking OK ended the loop with that code.
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(StartUp, ApFlagZeroLoadsTheStoreFile) {
    core::KeyboardModel saved;
    saved.slot({0, 2}).functionCode = 3;
    saved.slot({1, 0}).functionCode = 11;
    // The store is saved before start() with flag 0, so the program takes its model from this file
    // rather than from the keyboard.
    ASSERT_EQ(suite::ConfigurationFiles::saveStore(saved, stormcrest::core::StoreChange::ReadBack),
              suite::ConfigurationFiles::Outcome::Done);
    setApFlag(0);
    start(&keyboard);
    ASSERT_TRUE(settleReady());
    EXPECT_FALSE(visible(program->Form6Loading));
    EXPECT_EQ(program->state().model.slot({1, 0}).functionCode, 11);
    // The load leaves no profile chosen and the panels show the first profile.
    EXPECT_FALSE(program->state().session.profileChosen());
    // Code 3 in slot {0, 2} appears as "COPY" on panel 2, which shows that the panels display
    // profile 0.
    EXPECT_EQ(window().TntLabel[2]->text(), "COPY");
    EXPECT_TRUE(window().isEnabled());
}

TEST_F(StartUp, ApFlagOneReadsTheKeyboardBackAndClearsTheFlag) {
    setApFlag(1);
    start(&keyboard);
    // Flag 1 sends the program into a read-back; while the keys are being read, the window stays
    // disabled behind the loading dialog.
    ASSERT_TRUE(settle([&] { return transfer().phase() == TransferPhase::ReadingKeys; }));
    EXPECT_FALSE(window().isEnabled());
    EXPECT_TRUE(visible(program->Form6Loading));
    EXPECT_EQ(program->Form6Loading->windowTitle(), "Loading..");
    // The status query went first.
    const auto reports = keyboard.featureReports();
    ASSERT_FALSE(reports.empty());
    // Only the first six characters of the first report are compared, which is enough to show the
    // status query came before any read.
    EXPECT_EQ(reports.front().substr(0, 6), "04ffff");
    // The read-back gets a longer timeout than other settles.
    ASSERT_TRUE(settleReady(20000));
    EXPECT_TRUE(window().isEnabled());
    EXPECT_FALSE(visible(program->Form6Loading));
    // A finished read-back resets the flag to 0, so the next start loads the store instead.
    EXPECT_EQ(apFlag(), 0U);
}
