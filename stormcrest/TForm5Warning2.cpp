/*
 * Builds a fixed-size notice with one message label and one OK button, both in the interface font
 * and with their texts looked up by identifier. It places itself on each show and ignores close
 * requests. Its OK goes through the main window's close, or ends the event loop with exit code 0
 * when there is no main window.
 */
#include "stormcrest/TForm5Warning2.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "stormcrest/DialogControls.h"
#include "stormcrest/TZnForm3.h"

namespace stormcrest {
namespace {

constexpr int CaptionText = 31;
constexpr int PlugInText = 33;
constexpr int OkText = 29;
constexpr int PlaceDy = 160;

}  // namespace

TForm5Warning2::TForm5Warning2(TZnForm3* mainWindow, const ProgramState& state)
    : SkinnedForm(mainWindow, QStringLiteral("Form5Warning2"), QStringLiteral("skin.ini"),
                  {409, 106}),
      TntLabel1(DialogControls::messageLabel(this, QRect(8, 16, 393, 17), state.interfaceFont)),
      bsSkinButtonOK(
          DialogControls::button(this, QStringLiteral("bsSkinButtonOK"), QRect(304, 35, 50, 25))) {
    bsSkinButtonOK->setFont(state.interfaceFont);
    setWindowTitle(state.texts.text(CaptionText));
    TntLabel1->setText(state.texts.text(PlugInText));
    // The label is resized to its looked-up text, so the 393-wide rectangle above only fixes where
    // the text starts.
    TntLabel1->adjustSize();
    bsSkinButtonOK->setText(state.texts.text(OkText));
    connect(bsSkinButtonOK, &QAbstractButton::clicked, this, &TForm5Warning2::bsSkinButtonOKClick);
}

void TForm5Warning2::showEvent(QShowEvent* event) {
    // This runs on every show, so the notice follows the main window's current position: no
    // sideways shift and 160 pixels down from the profile-button reference, set before the base
    // class shows it.
    placeBelowProfileButton(0, PlaceDy);
    SkinnedForm::showEvent(event);
}

void TForm5Warning2::closeEvent(QCloseEvent* event) {
    // The ignored event leaves the notice on screen, so only a call to hide() takes it away.
    event->ignore();
}

void TForm5Warning2::bsSkinButtonOKClick() {
    // Through the main window's close, so that changes not uploaded are asked about first.
    if (mainWindow() != nullptr) {
        mainWindow()->close();
    } else {
        // With no main window there is nothing to ask about changes, so the event loop ends at
        // once with code 0.
        QCoreApplication::exit(0);
    }
}

}  // namespace stormcrest
