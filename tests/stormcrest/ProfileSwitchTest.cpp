/*
 * Checks what pressing a profile button does. A left press switches and refreshes the panels, and
 * unsaved changes bring up a reminder first. A right press reminds without switching. Answering OK
 * uploads the profile being left to the emulated keyboard before the switch. The reminder is
 * answered by a single-shot timer set before the press; it runs inside the dialog's modal loop and
 * records whether the dialog was shown and what it said.
 */
#include <QMouseEvent>
#include <QTimer>

#include "ProgramFixture.h"
#include "core/TransferPhase.h"
#include "stormcrest/TForm3Warning1.h"
#include "stormcrest/TForm5Warning2.h"
#include "stormcrest/TForm6Loading.h"

using namespace stormcrest;
using core::TransferPhase;

namespace {

// Sends only a press, no release, at (5, 5); the pressed button is also the one held.
void press(QWidget* button, Qt::MouseButton which) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                      which, which, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
}

}  // namespace

class ProfileSwitch : public ProgramFixture {
  protected:
    void startWithoutKeyboard() {
        start();
        ASSERT_TRUE(settle([&] { return program->Form5Warning2->isVisible(); }));
        // Gives profile 3 content whose label the left-press test checks.
        program->state().model.slot({2, 4}).functionCode = 5;
    }
    // Answers the reminder, and notes that it was asked and what it said.
    void answerReminder(bool upload) {
        // Must be set before the press, because the press returns only after the reminder's modal
        // loop ends.
        QTimer::singleShot(0, program->Form3Warning1, [this, upload] {
            reminderShown = program->Form3Warning1->isVisible();
            reminderText = program->Form3Warning1->TntLabel1->text();
            (upload ? program->Form3Warning1->bsSkinButtonOK
                    : program->Form3Warning1->bsSkinButtonNO)
                ->click();
        });
    }
    // The skin element names of the profile buttons; the selected one carries the foc variant.
    QStringList profileElements() const {
        QStringList elements;
        for (auto* button : program->ZnForm3->bsSkinButtonProfile)
            elements << button->skinElement();
        return elements;
    }

    bool reminderShown = false;
    QString reminderText;
};

TEST_F(ProfileSwitch, LeftPressSelectsTheProfileAndRefreshesThePanels) {
    startWithoutKeyboard();
    press(window().bsSkinButtonProfile[2], Qt::LeftButton);
    EXPECT_FALSE(reminderShown);
    EXPECT_EQ(program->state().session.currentProfile(), 2);
    EXPECT_EQ(profileElements(),
              QStringList({"p1button", "p2button", "p3buttonfoc", "p4button", "p5button"}));
    EXPECT_EQ(window().TntLabel[4]->text(), "UNDO");
}

TEST_F(ProfileSwitch, UnsavedChangesAreRemindedAndTheAnswerNoStillSwitches) {
    startWithoutKeyboard();
    program->state().session.profileFileLoaded();  // any edit
    answerReminder(false);
    press(window().bsSkinButtonProfile[2], Qt::LeftButton);
    EXPECT_TRUE(reminderShown);
    EXPECT_EQ(reminderText, "Please save the setting by each individual game profile.");
    EXPECT_FALSE(program->state().session.modified());
    EXPECT_EQ(program->state().session.currentProfile(), 2);
    // Answered no, the switch happens without an upload.
    EXPECT_NE(transfer().phase(), TransferPhase::WritingKeys);
    // The next plain use of the dialog asks the reset question again.
    EXPECT_NE(program->Form3Warning1->TntLabel1->text(), reminderText);
}

TEST_F(ProfileSwitch, RightPressRemindsButDoesNotSwitch) {
    startWithoutKeyboard();
    program->state().session.selectProfile(0);
    program->state().session.profileFileLoaded();  // any edit
    answerReminder(false);
    press(window().bsSkinButtonProfile[3], Qt::RightButton);
    EXPECT_TRUE(reminderShown);
    EXPECT_FALSE(program->state().session.modified());
    EXPECT_EQ(program->state().session.currentProfile(), 0);
    // After the right press, profile 1 stays focused.
    EXPECT_EQ(window().bsSkinButtonProfile[0]->skinElement(), "p1buttonfoc");
}

TEST_F(ProfileSwitch, AnswerOkUploadsTheProfileBeingLeftBeforeSwitching) {
    setApFlag(0);
    start(&keyboard);
    ASSERT_TRUE(settleReady());
    auto& model = program->state().model;
    auto& session = program->state().session;
    session.selectProfile(1);
    model.assignFunction({1, 0}, 3);
    session.profileFileLoaded();  // any edit
    // Reports are counted from here, so only the upload's writes are checked.
    const auto before = keyboard.featureReports().size();
    answerReminder(true);

    // The upload runs while the switch waits for its progress dialog to close.
    press(window().bsSkinButtonProfile[4], Qt::LeftButton);

    EXPECT_TRUE(reminderShown);
    // The progress dialog has closed by the time the press returns.
    EXPECT_FALSE(program->Form6Loading->isVisible());
    EXPECT_EQ(session.currentProfile(), 4);
    const auto reports = keyboard.featureReports();
    // The upload makes at least 115 feature reports.
    ASSERT_GE(reports.size(), before + 115);
    // The first write goes to the key area of profile 2 (index 1): 4 + 574 = 0x0242.
    EXPECT_EQ(reports[before].substr(0, 6), "034202");
}
