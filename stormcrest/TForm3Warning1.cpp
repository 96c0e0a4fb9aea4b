/*
 * Shows a yes/no confirmation over the reset warning text. The constructor builds the label and
 * the OK and NO buttons, with their texts taken from the text table. Each show places it at a
 * fixed offset below the profile button. Either answer records Confirmed, puts the reset warning
 * back on the label, and closes with accept or reject.
 */
#include "stormcrest/TForm3Warning1.h"

#include "stormcrest/DialogControls.h"

namespace stormcrest {
namespace {

constexpr int CaptionText = 31;
constexpr int ResetWarningText = 32;
constexpr int OkText = 29;
constexpr int NoText = 30;
constexpr int PlaceDx = 30;
constexpr int PlaceDy = 160;

}  // namespace

TForm3Warning1::TForm3Warning1(TZnForm3* mainWindow, const ProgramState& state)
    : SkinnedForm(mainWindow, QStringLiteral("Form3Warning1"), QStringLiteral("skin.ini"),
                  {357, 120}),
      TntLabel1(DialogControls::messageLabel(this, QRect(8, 24, 345, 41), state.interfaceFont)),
      bsSkinButtonOK(
          DialogControls::button(this, QStringLiteral("bsSkinButtonOK"), QRect(208, 59, 50, 25))),
      bsSkinButtonNO(
          DialogControls::button(this, QStringLiteral("bsSkinButtonNO"), QRect(262, 59, 50, 25))),
      state_(state) {
    TntLabel1->setWordWrap(true);
    DialogControls::boldInterfaceFont(bsSkinButtonOK, state.interfaceFont);
    DialogControls::boldInterfaceFont(bsSkinButtonNO, state.interfaceFont);
    setWindowTitle(state.texts.text(CaptionText));
    TntLabel1->setText(state.texts.text(ResetWarningText));
    bsSkinButtonOK->setText(state.texts.text(OkText));
    bsSkinButtonNO->setText(state.texts.text(NoText));
    connect(bsSkinButtonOK, &QAbstractButton::clicked, this, &TForm3Warning1::bsSkinButtonOKClick);
    connect(bsSkinButtonNO, &QAbstractButton::clicked, this, &TForm3Warning1::bsSkinButtonNOClick);
}

// Places the dialog at (30, 160) from the profile button before every showing.
void TForm3Warning1::showEvent(QShowEvent* event) {
    placeBelowProfileButton(PlaceDx, PlaceDy);
    SkinnedForm::showEvent(event);
}

void TForm3Warning1::bsSkinButtonOKClick() {
    answer(true);
}

void TForm3Warning1::bsSkinButtonNOClick() {
    answer(false);
}

// Sets Confirmed before the dialog closes, so a caller can read it once exec returns.
void TForm3Warning1::answer(bool confirmed) {
    placeBelowProfileButton(PlaceDx, PlaceDy);
    Confirmed = confirmed;
    // A caller's one-off question must not stay for the next plain use.
    TntLabel1->setText(state_.texts.text(ResetWarningText));
    if (confirmed) {
        accept();
    } else {
        reject();
    }
}

}  // namespace stormcrest
