#pragma once

#include <QLabel>
#include <array>

#include "stormcrest/ProgramState.h"
#include "stormcrest/SkinnedForm.h"
#include "window/SkinButton.h"
#include "window/SkinCheckRadio.h"

namespace stormcrest {

class TZnForm3;
class TForm2Macro;

// The macro's repeat-mode choice: once, while held, until the next key. NO, Escape and closing
// the window bring back the choice it had when it opened. Created once at start-up and reused.
class TForm4Repeat : public SkinnedForm {
  public:
    static constexpr int Choices = 3;

    TForm4Repeat(TZnForm3* mainWindow, const ProgramState& state, TForm2Macro* editor);

    // 0..2: the checked choice.
    int choice() const;
    void setChoice(int choice);
    // The choice NO brings back.
    void remember() { remembered_ = choice(); }

    std::array<window::SkinCheckRadio*, Choices> bsSkinCheckRadioBox{};
    std::array<QLabel*, Choices> TntLabel{};
    window::SkinButton* bsSkinButtonOK;
    window::SkinButton* bsSkinButtonNO;

    void bsSkinButtonOKClick();
    void bsSkinButtonNOClick();
    void TntLabel1MouseDown(const QLabel* sender);
    // Escape and the window's close answer NO.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    TForm2Macro* editor_;
    int remembered_ = 0;
};

}  // namespace stormcrest
