/*
 * Builds the skinned three-button question asked before quitting with changes not uploaded. ask()
 * presets Stay, runs the dialog modally and returns what answer() recorded from a button. Upload
 * and Quit accept the dialog, Stay rejects it. Caption, question and labels are looked up by
 * identifier in the program's texts.
 */
#include "stormcrest/QuitQuestion.h"

#include "stormcrest/DialogControls.h"

namespace stormcrest {
namespace {

// Identifiers of the looked-up texts for the caption, the question and the three button labels.
constexpr int CaptionText = 31;
constexpr int UploadText = 17;
constexpr int QuestionText = 55;
constexpr int QuitText = 56;
constexpr int StayText = 57;
// Offsets from the main window's third profile button to where the dialog appears.
constexpr int PlaceDx = 30;
constexpr int PlaceDy = 160;

}  // namespace

QuitQuestion::QuitQuestion(TZnForm3* mainWindow, const ProgramState& state)
    : SkinnedForm(mainWindow, QStringLiteral("QuitQuestion"), QStringLiteral("skin.ini"),
                  {357, 120}),
      TntLabel1(DialogControls::messageLabel(this, QRect(8, 24, 345, 41), state.interfaceFont)),
      bsSkinButtonUpload(DialogControls::button(this, QStringLiteral("bsSkinButtonUpload"),
                                                QRect(134, 59, 64, 25))),
      bsSkinButtonQuit(
          DialogControls::button(this, QStringLiteral("bsSkinButtonQuit"), QRect(202, 59, 64, 25))),
      bsSkinButtonStay(DialogControls::button(this, QStringLiteral("bsSkinButtonStay"),
                                              QRect(270, 59, 64, 25))) {
    TntLabel1->setWordWrap(true);
    setWindowTitle(state.texts.textOrBuiltIn(CaptionText));
    TntLabel1->setText(state.texts.textOrBuiltIn(QuestionText));
    // Pairs each button with its label's identifier, so one loop sets the bold font and text on
    // all three.
    const std::pair<window::SkinButton*, int> buttons[] = {{bsSkinButtonUpload, UploadText},
                                                           {bsSkinButtonQuit, QuitText},
                                                           {bsSkinButtonStay, StayText}};
    for (const auto& [button, text] : buttons) {
        DialogControls::boldInterfaceFont(button, state.interfaceFont);
        button->setText(state.texts.textOrBuiltIn(text));
    }
    connect(bsSkinButtonUpload, &QAbstractButton::clicked, this,
            [this] { answer(Answer::Upload); });
    connect(bsSkinButtonQuit, &QAbstractButton::clicked, this, [this] { answer(Answer::Quit); });
    connect(bsSkinButtonStay, &QAbstractButton::clicked, this, [this] { answer(Answer::Stay); });
}

QuitQuestion::Answer QuitQuestion::ask() {
    // Presetting Stay makes any close without a button press, such as Escape or the window
    // manager's close, answer Stay.
    answer_ = Answer::Stay;
    exec();
    return answer_;
}

void QuitQuestion::showEvent(QShowEvent* event) {
    // Placed on every show, so the dialog follows the main window if it moved since the last time.
    placeBelowProfileButton(PlaceDx, PlaceDy);
    SkinnedForm::showEvent(event);
}

void QuitQuestion::answer(Answer given) {
    answer_ = given;
    // ask() returns answer_, not the dialog's result code, so accept and reject only end the modal
    // loop.
    if (given == Answer::Stay) {
        reject();
    } else {
        accept();
    }
}

}  // namespace stormcrest
