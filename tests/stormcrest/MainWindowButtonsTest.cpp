/*
 * Presses every button of the main window once, each in its own parameterized test, and checks
 * that the press causes exactly the listed effects, in order. buttonCases builds the table and
 * SetUp brings the window to the case's starting state. press clicks the control while a
 * zero-interval timer rejects any modal dialog and notes transfer jobs. It then compares the
 * stopwatch, profile, key picking and desktop opener with their state before the click and turns
 * each change into a text. TearDown waits for a started job before the program closes.
 */
#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "MouseActions.h"
#include "ReadyWindowFixture.h"
#include "RecordingDesktopOpener.h"
#include "core/TransferPhase.h"
#include "shared/BuildSettings.h"

using namespace stormcrest;
using core::TransferPhase;

namespace {

// What the window is doing before the press, besides sitting on profile 3.
enum class Before { Nothing, StopwatchCounting, OnProfileOne };

// One row of the table: a name that also names the test, a way to find the control in a given
// window, and the state to set up first.
struct ButtonCase {
    std::string name;
    std::function<window::SkinButton*(TZnForm3&)> control;
    // Everything the press must cause, in order; nothing else may happen.
    std::vector<std::string> effects;
    Before before = Before::Nothing;
};

// Lets GoogleTest print a failing parameter by its name instead of raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

// Turns a pointer to a button member into the lookup a case needs, so the table can name controls
// before any window exists.
std::function<window::SkinButton*(TZnForm3&)> member(window::SkinButton* TZnForm3::*button) {
    return [button](TZnForm3& window) { return window.*button; };
}

// Gives the effect text for a transfer phase. An unlisted phase shows its number, so an unexpected
// job still appears in a failed comparison.
std::string jobOf(TransferPhase phase) {
    switch (phase) {
        case TransferPhase::WritingKeys:
            return "upload";
        case TransferPhase::ReadingKeys:
            return "read-back";
        case TransferPhase::ReadingLights:
            return "lighting read";
        case TransferPhase::ResettingProfile:
            return "reset";
        default:
            return "transfer phase " + std::to_string(static_cast<int>(phase));
    }
}

std::vector<ButtonCase> buttonCases() {
    // Relative to the program folder, which press rewrites as AppPath.
    const std::string help = "AppPath/help/UserInterfaceSetupGuide.html";
    std::vector<ButtonCase> cases = {
        {"SAVE", member(&TZnForm3::bsSkinButtonSave), {"dialog TntSaveDialog1"}},
        // The lighting read begins before the dialog comes up.
        {"LOAD", member(&TZnForm3::bsSkinButtonLoad), {"lighting read", "dialog TntOpenDialog1"}},
        {"UPLOAD", member(&TZnForm3::bsSkinButtonSetData), {"upload"}},
        // Answered no: nothing is reset.
        {"RESET", member(&TZnForm3::bsSkinButtonReset), {"dialog Form3Warning1"}},
        {"GetEEPROM", member(&TZnForm3::bsSkinButtonGetEEData), {"read-back"}},
        {"REGISTER",
         member(&TZnForm3::bsSkinButtonRegist),
         {std::string("opened ") + shared::MakerWebAddress}},
        {"HELP", member(&TZnForm3::bsSkinButtonInfo), {"opened " + help}},
        // The dialog reads the keyboard's lighting as it comes up.
        {"LightOption",
         member(&TZnForm3::LightOptionBtn),
         {"lighting read", "dialog LightOptionForm"}},
        {"StopwatchStart", member(&TZnForm3::bsSkinButtonTimeStart), {"stopwatch running"}},
        {"StopwatchPause",
         member(&TZnForm3::bsSkinButtonTimePause),
         {"stopwatch stopped"},
         Before::StopwatchCounting},
        {"StopwatchReset",
         member(&TZnForm3::bsSkinButtonTimeRetry),
         {"stopwatch stopped", "stopwatch at 00:00:00"},
         Before::StopwatchCounting},
    };
    // SetUp leaves the window on profile 3, so the Profile3 case starts on profile 1 to make its
    // press a real switch.
    for (int n = 1; n <= TZnForm3::ProfileButtons; ++n) {
        cases.push_back({"Profile" + std::to_string(n),
                         [n](TZnForm3& window) {
                             return window.bsSkinButtonProfile[static_cast<std::size_t>(n - 1)];
                         },
                         {"profile " + std::to_string(n)},
                         n == 3 ? Before::OnProfileOne : Before::Nothing});
    }
    // Keys 1 to 10 answer only the mouse moving over them; 11 to 14 start the pick of a key.
    for (int n = 1; n <= TZnForm3::KeyButtons; ++n) {
        // An empty expected list means the click must change nothing that press watches.
        cases.push_back({"Key" + std::to_string(n),
                         [n](TZnForm3& window) {
                             return window.bsSkinButtonHotkey[static_cast<std::size_t>(n - 1)];
                         },
                         n >= core::KeyboardView::FirstBoundKey
                             ? std::vector<std::string>{"picking for key " + std::to_string(n)}
                             : std::vector<std::string>{}});
    }
    return cases;
}

// The window ready on profile 3, a stand-in for the desktop opener, and every modal dialog a
// press brings up answered "no".
class MainWindowButtons : public ReadyWindowFixture,
                          public ::testing::WithParamInterface<ButtonCase> {
  protected:
    // Profile buttons are indexed from 0: index 2 is profile 3, the usual start.
    void SetUp() override {
        startReady();
        if (HasFatalFailure()) return;
        window().setDesktopOpener(opener);
        mouse::click(
            window().bsSkinButtonProfile[GetParam().before == Before::OnProfileOne ? 0 : 2]);
        if (GetParam().before == Before::StopwatchCounting) {
            // A second counted on the stopwatch's own clock, here a virtual one.
            window().setStopwatchTime([this] { return stopwatchMs; });
            // Start, advance the virtual clock by 1000 ms and run one tick. This leaves the
            // stopwatch running and off zero, so the pause and reset cases have a change to see.
            window().bsSkinButtonTimeStartClick();
            stopwatchMs += 1000;
            window().Timer1Timer();
        }
    }
    // A job a press started ends before the program does.
    void TearDown() override {
        // program is empty when startup failed, and then there is no job to wait for.
        if (program) {
            EXPECT_TRUE(settleReady(20000));
        }
    }

    // Presses the control with the mouse and notes what that caused.
    std::vector<std::string> press(QWidget* control) {
        const bool wasRunning = window().Timer1.isActive();
        const std::string wasShowing = stopwatchShows();
        const int wasProfile = session().currentProfile();
        effects.clear();
        // The zero-interval timer fires inside each modal dialog's event loop. A dialog the click
        // opens is therefore noted and rejected before the click returns.
        QTimer answerer;
        answerer.setInterval(0);
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            // The job is noted before the dialog, so a job started ahead of it, such as LOAD's
            // lighting read, comes first in the list.
            noteJob();
            effects.push_back("dialog " + dialog->objectName().toStdString());
            dialog->reject();
        });
        answerer.start();
        mouse::click(control);
        answerer.stop();
        // Catches a job started without any dialog, such as UPLOAD's.
        noteJob();

        const std::string appPath = (temp / "app").string();
        for (std::string target : opener.opened) {
            // Rewrites the temp program folder as AppPath, so the expected texts do not depend on
            // where the test runs.
            if (target.starts_with(appPath)) target.replace(0, appPath.size(), "AppPath");
            effects.push_back("opened " + target);
        }
        if (window().Timer1.isActive() != wasRunning)
            effects.push_back(wasRunning ? "stopwatch stopped" : "stopwatch running");
        if (stopwatchShows() != wasShowing) effects.push_back("stopwatch at " + stopwatchShows());
        if (session().currentProfile() != wasProfile)
            effects.push_back("profile " + std::to_string(session().currentProfile() + 1));
        const core::KeyboardView& view = window().keyboardView();
        if (view.picking()) {
            // The pick target is reduced modulo BindingsPerProfile and offset by FirstBoundKey,
            // giving the key number used in the case names.
            const auto key =
                view.pickTarget() % core::BindingsPerProfile + core::KeyboardView::FirstBoundKey;
            effects.push_back("picking for key " + std::to_string(key));
        }
        return effects;
    }

    std::string stopwatchShows() const {
        const auto& digits = program->ZnForm3->stopwatch().digits();
        std::string shown;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // A colon goes before every even position after the first, so six zero digits read
            // 00:00:00.
            if (i > 0 && i % 2 == 0) shown += ':';
            shown += std::to_string(digits[i]);
        }
        return shown;
    }
    // The job the transfer took up, noted once.
    void noteJob() {
        const TransferPhase phase = transfer().phase();
        // Idle is never an effect. A phase equal to the last one noted is skipped, so a job seen
        // both by the timer and after the click is added once.
        if (phase == TransferPhase::Idle || phase == noted_) return;
        noted_ = phase;
        effects.push_back(jobOf(phase));
    }

    // Collects what the window asks the desktop to open; press reads the targets from its opened
    // list.
    platform::test::RecordingDesktopOpener opener;
    std::vector<std::string> effects;
    // Virtual milliseconds handed to the stopwatch; SetUp advances them by hand.
    std::int64_t stopwatchMs = 0;

  private:
    // Last phase noted. It starts as Idle, so the first job of a test is noted.
    TransferPhase noted_ = TransferPhase::Idle;
};

}  // namespace

TEST_P(MainWindowButtons, PressCausesItsHandlersEffectAndNothingElse) {
    // Stops the test if the window has no control for this case.
    window::SkinButton* control = GetParam().control(window());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(press(control), GetParam().effects);
}

// Each case's name becomes the test's parameter name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EachButton, MainWindowButtons, ::testing::ValuesIn(buttonCases()),
                         [](const auto& tested) { return tested.param.name; });
