/*
 * Builds and tears down the program's objects in a fixed order. The keyboard, store file, progress
 * relay, launch paths and AP flag are handed to the transfer, and the timer driver then drives it.
 * The main window is created first, so every dialog can take it as its main window. Teardown ends
 * the preview, stops the timer, lets the guard and relay go of their windows, and deletes the
 * dialogs before the main window.
 */
#include "stormcrest/StormcrestProgram.h"

#include "shared/BuildSettings.h"
#include "stormcrest/QuitGuard.h"
#include "stormcrest/QuitQuestion.h"
#include "stormcrest/TForm2Macro.h"
#include "stormcrest/TForm3Warning1.h"
#include "stormcrest/TForm4Repeat.h"
#include "stormcrest/TForm5Warning2.h"
#include "stormcrest/TForm6Loading.h"
#include "stormcrest/TLightOptionForm.h"
#include "stormcrest/TZnForm3.h"

namespace stormcrest {

StormcrestProgram::StormcrestProgram(suite::TimerDriver::Pace pace, client::Keyboard* keyboard)
    : keyboard_(keyboard != nullptr ? *keyboard : devices_) {
    ZnForm3 = new TZnForm3(state_, keyboard_);
    // The store's refresh callback reaches the main window, so that window must exist first.
    store_ = std::make_unique<ProgramStoreFile>(
        state_.session, [this] { ZnForm3->RefreshView(); }, notice_);
    const core::TransferServices services{
        keyboard_.commands(), *ZnForm3,     progress_,  *store_, apFlag_,
        launchPaths_,         launchPaths_, launchKeys_};
    transfer_ =
        std::make_unique<core::Transfer>(state_.session, services, shared::KeyboardProductId);
    timers_ = std::make_unique<suite::TimerDriver>(*transfer_, pace);
    ZnForm3->connectTransfer(*timers_);
    ZnForm3->FormCreate();
    Form2Macro = new TForm2Macro(ZnForm3, state_);
    Form3Warning1 = new TForm3Warning1(ZnForm3, state_);
    // The repeat dialog takes the macro dialog, and the macro dialog is then given the repeat
    // dialog.
    Form4Repeat = new TForm4Repeat(ZnForm3, state_, Form2Macro);
    Form2Macro->connectRepeatDialog(Form4Repeat);
    Form5Warning2 = new TForm5Warning2(ZnForm3, state_);
    Form6Loading = new TForm6Loading(ZnForm3, state_);
    LightOptionForm = new TLightOptionForm(ZnForm3, state_, *timers_);
    ZnForm3->connectDialogs(
        {Form2Macro, Form3Warning1, Form5Warning2, Form6Loading, LightOptionForm, &notice_});
    // From here progress reaches the loading dialog.
    progress_.setTarget(Form6Loading);
    QuitQuestion1 = new QuitQuestion(ZnForm3, state_);
    // The guard comes last: it needs the main window, the question and the transfer.
    quitGuard_ = std::make_unique<QuitGuard>(*ZnForm3, *QuitQuestion1, state_.session, *transfer_);
}

StormcrestProgram::~StormcrestProgram() {
    // The keyboard leaves the preview however the program ends; then the transfer's timer stops
    // before the windows go, the main window last.
    LightOptionForm->programEnds();
    // The timer stops first, so no tick reaches the transfer or a window being deleted.
    timers_.reset();
    quitGuard_.reset();
    // The relay lets go of the loading dialog before that dialog is deleted.
    progress_.setTarget(nullptr);
    delete QuitQuestion1;
    delete LightOptionForm;
    delete Form6Loading;
    delete Form5Warning2;
    delete Form4Repeat;
    delete Form3Warning1;
    delete Form2Macro;
    // Main window last, since the dialogs above hold pointers to it.
    delete ZnForm3;
}

}  // namespace stormcrest
