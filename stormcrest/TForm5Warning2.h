#pragma once

#include <QLabel>

#include "stormcrest/ProgramState.h"
#include "stormcrest/SkinnedForm.h"
#include "window/SkinButton.h"

namespace stormcrest {

class TZnForm3;

// The notice shown while no keyboard is connected; its OK ends the program as the main window's
// close does.
class TForm5Warning2 : public SkinnedForm {
  public:
    TForm5Warning2(TZnForm3* mainWindow, const ProgramState& state);

    QLabel* TntLabel1;
    window::SkinButton* bsSkinButtonOK;

    void bsSkinButtonOKClick();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape or the window manager must not leave the program running without its window.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace stormcrest
