#pragma once

#include <QLabel>

#include "stormcrest/ProgramState.h"
#include "stormcrest/SkinnedForm.h"
#include "window/SkinButton.h"

namespace stormcrest {

class TZnForm3;

// The yes/no confirmation: by default the reset warning; a caller may ask its own question once.
class TForm3Warning1 : public SkinnedForm {
  public:
    TForm3Warning1(TZnForm3* mainWindow, const ProgramState& state);

    bool Confirmed = false;

    QLabel* TntLabel1;
    window::SkinButton* bsSkinButtonOK;
    window::SkinButton* bsSkinButtonNO;

    void bsSkinButtonOKClick();
    void bsSkinButtonNOClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void answer(bool confirmed);

    const ProgramState& state_;
};

}  // namespace stormcrest
