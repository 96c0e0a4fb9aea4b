#pragma once

#include <QLabel>

#include "stormcrest/ProgramState.h"
#include "stormcrest/SkinnedForm.h"
#include "window/SkinButton.h"

namespace stormcrest {

class TZnForm3;

// The question before the program ends with changes not uploaded: upload them first, quit
// without them, or stay.
class QuitQuestion : public SkinnedForm {
  public:
    enum class Answer { Upload, Quit, Stay };

    QuitQuestion(TZnForm3* mainWindow, const ProgramState& state);

    // Shown modally; Escape and the window manager's close stay.
    Answer ask();

    QLabel* TntLabel1;
    window::SkinButton* bsSkinButtonUpload;
    window::SkinButton* bsSkinButtonQuit;
    window::SkinButton* bsSkinButtonStay;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void answer(Answer given);

    Answer answer_ = Answer::Stay;
};

}  // namespace stormcrest
