/*
 * Tests UPLOAD, RESET and the hidden read-back button against a keyboard. startReady saves a
 * store, sets the flag to 0, starts and waits until the program is ready. readBackInNewProgram
 * stops that program and starts a fresh one with the flag set to 1, so the keyboard's content is
 * read back. answerWarning queues a click on the confirmation dialog, and it must be called before
 * the click that opens that dialog.
 */
#include <QTimer>

#include "ProgramFixture.h"
#include "RunningEmulator.h"
#include "core/TransferPhase.h"
#include "stormcrest/TForm3Warning1.h"
#include "stormcrest/TForm6Loading.h"

using namespace stormcrest;
using core::TransferPhase;

namespace {

// Profile 2 as a user might have set it up.
core::KeyboardModel editedModel() {
    // Fills profile index 1: slots 0 and 5 get function codes 3 and 12, and binding 4 becomes 28.
    core::KeyboardModel model;
    model.assignFunction({1, 0}, 3);
    model.assignFunction({1, 5}, 12);
    model.bindings[4] = 28;
    return model;
}

}  // namespace

class TransferButtons : public ProgramFixture {
  protected:
    // Started with the store loaded and the start-up status query done.
    void startReady(const core::KeyboardModel& stored) {
        // A fatal assertion here returns only from this helper, not from the test that calls it.
        ASSERT_EQ(
            suite::ConfigurationFiles::saveStore(stored, stormcrest::core::StoreChange::ReadBack),
            suite::ConfigurationFiles::Outcome::Done);
        // Flag 0 makes start-up load the store just saved rather than read the keyboard.
        setApFlag(0);
        start(handed);
        ASSERT_TRUE(settleReady());
    }
    void readBackInNewProgram() {
        stop();
        // With the store gone and the flag at 1, the new program's model can only come from the
        // keyboard.
        std::filesystem::remove(storeFile());
        setApFlag(1);
        start(handed);
        ASSERT_TRUE(settleReady(20000));
        // A read flag of 0 shows that the read-back ran to its end and cleared the flag.
        ASSERT_EQ(transfer().readBackFlag(), 0);
    }
    void answerWarning(bool confirm) {
        // Queued at zero delay, the click runs once the modal dialog's own event loop spins; with
        // the dialog as context, the click is dropped if the dialog goes away first.
        QTimer::singleShot(0, program->Form3Warning1, [this, confirm] {
            (confirm ? program->Form3Warning1->bsSkinButtonOK
                     : program->Form3Warning1->bsSkinButtonNO)
                ->click();
        });
    }

    // The keyboard the programs are handed: the one in process but for the case through the
    // devices.
    client::Keyboard* handed = &keyboard;
};

// The program's whole way to a keyboard in another process: Hidlink and Rawtap against an
// emulator, for an upload and a read-back by a fresh program.
TEST_F(TransferButtons, UploadWritesTheCurrentProfileThatReadsBackTheSame) {
    // A null handed keyboard makes start() reach the emulator through the devices instead of the
    // in-process keyboard.
    testsupport::RunningEmulator device("buttons");
    handed = nullptr;
    const core::KeyboardModel stored = editedModel();
    startReady(stored);
    // The upload writes the selected profile, so profile index 1 is selected to match
    // editedModel().
    program->state().session.selectProfile(1);
    window().bsSkinButtonSetData->click();
    // The write starts within the click itself, so the phase and the "Waiting.." dialog can be
    // checked before any settle.
    EXPECT_EQ(transfer().phase(), TransferPhase::WritingKeys);
    EXPECT_TRUE(program->Form6Loading->isVisible());
    EXPECT_EQ(program->Form6Loading->windowTitle(), "Waiting..");
    ASSERT_TRUE(settleReady());
    EXPECT_FALSE(program->Form6Loading->isVisible());

    readBackInNewProgram();

    const auto& model = program->state().model;
    // Key records, codes and bindings all come back as uploaded, so nothing is lost between upload
    // and read-back.
    EXPECT_EQ(model.slot({1, 0}).keyRecord, stored.slot({1, 0}).keyRecord);
    EXPECT_EQ(model.slot({1, 5}).keyRecord, stored.slot({1, 5}).keyRecord);
    EXPECT_EQ(model.slot({1, 0}).functionCode, 3);
    EXPECT_EQ(model.slot({1, 5}).functionCode, 12);
    EXPECT_EQ(model.bindings[4], 28);
}

TEST_F(TransferButtons, ResetAsksFirstAndNoChangesNothing) {
    startReady(editedModel());
    program->state().session.selectProfile(1);
    const auto before = keyboard.featureReports().size();
    // The answer must be queued before the click, because the click blocks in the dialog until it
    // is answered.
    answerWarning(false);
    window().bsSkinButtonReset->click();
    EXPECT_FALSE(program->Form3Warning1->Confirmed);
    EXPECT_EQ(program->state().model.slot({1, 0}).functionCode, 3);
    EXPECT_EQ(program->state().model.bindings[4], 28);
    EXPECT_EQ(transfer().phase(), TransferPhase::Idle);
    // Declining leaves the model as it was, the transfer idle and no report sent.
    EXPECT_EQ(keyboard.featureReports().size(), before);
}

TEST_F(TransferButtons, ResetConfirmedClearsTheProfileOnTheKeyboard) {
    startReady(editedModel());
    program->state().session.selectProfile(1);
    // Refreshed so panel 0 shows slot 0 of profile index 1, whose code 3 appears as "COPY".
    window().RefreshView();
    ASSERT_EQ(window().TntLabel[0]->text(), "COPY");
    answerWarning(true);
    window().bsSkinButtonReset->click();
    EXPECT_TRUE(program->Form3Warning1->Confirmed);
    // The panel clears as soon as the reset is confirmed, before the transfer settles.
    EXPECT_TRUE(window().TntLabel[0]->text().isEmpty());
    ASSERT_TRUE(settleReady());
    EXPECT_EQ(program->state().model.bindings[4], 0);

    readBackInNewProgram();

    const auto& model = program->state().model;
    EXPECT_EQ(model.slot({1, 0}).functionCode, 0);
    EXPECT_EQ(model.slot({1, 5}).functionCode, 0);
    EXPECT_EQ(model.bindings[4], 0);
}

TEST_F(TransferButtons, HiddenGetEepromButtonReadsTheKeyboardBack) {
    const core::KeyboardModel stored = editedModel();
    startReady(stored);
    program->state().session.selectProfile(1);
    window().bsSkinButtonSetData->click();
    ASSERT_TRUE(settleReady());
    // The key record is wiped locally, so only a read from the keyboard can bring it back.
    program->state().model.slot({1, 0}).keyRecord = {};

    // The button reads back only with the flag at 1, and the test then expects the flag cleared to
    // 0.
    setApFlag(1);
    // The button is hidden from the user, but click() still triggers it from code.
    ASSERT_TRUE(window().bsSkinButtonGetEEData->isHidden());
    window().bsSkinButtonGetEEData->click();
    EXPECT_EQ(transfer().phase(), TransferPhase::ReadingKeys);
    ASSERT_TRUE(settleReady(20000));

    EXPECT_EQ(program->state().model.slot({1, 0}).keyRecord, stored.slot({1, 0}).keyRecord);
    EXPECT_EQ(apFlag(), 0U);
}
