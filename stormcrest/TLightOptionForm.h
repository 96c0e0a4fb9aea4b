#pragma once

#include <QLabel>
#include <QListWidget>
#include <array>
#include <cstddef>

#include "core/LightEdit.h"
#include "stormcrest/ColourFieldPicture.h"
#include "stormcrest/PreviewPanel.h"
#include "stormcrest/ProgramState.h"
#include "stormcrest/SkinnedForm.h"
#include "suite/TimerDriver.h"
#include "window/NamedPicture.h"
#include "window/SkinButton.h"
#include "window/SkinCheckRadio.h"
#include "window/SkinSlider.h"
#include "window/SkinSpinEdit.h"

namespace stormcrest {

class TZnForm3;

// The backlight options window: the colour, logo light and level of the current profile, tried
// live on the keyboard while it is open. Created once at start-up and reused; disabled while the
// keyboard's lighting is read and while any other transfer runs.
class TLightOptionForm : public SkinnedForm {
  public:
    static constexpr int Levels = 4;

    TLightOptionForm(TZnForm3* mainWindow, ProgramState& state, suite::TimerDriver& timers);

    ColourFieldPicture* Image1;
    // The keyboard's logo, unlit and lit.
    window::NamedPicture* Image2;
    window::NamedPicture* Logo;
    QLabel* TntLabel2;
    window::SkinButton* Ledsetbtn;
    window::SkinButton* Okbtn;
    window::SkinButton* Applybtn;
    window::SkinSlider* trcRed;
    window::SkinSlider* trcGreen;
    window::SkinSlider* trcBlue;
    window::SkinSpinEdit* Redspinedit;
    window::SkinSpinEdit* Greenspinedit;
    window::SkinSpinEdit* Bluespinedit;
    std::array<window::SkinCheckRadio*, Levels> BackLightCRB{};
    std::array<QLabel*, Levels> Label{};
    PreviewPanel* Previewpanel;
    QLabel* TntLabel1;
    // Takes the focus from the buttons.
    QListWidget* ListBox1;

    void FormCreate();
    void FormShow();
    // However the window closes: OK/EXIT, Escape, the window's close.
    void FormClose();
    void LedsetbtnClick();
    void OkbtnClick();
    void ApplybtnClick();
    void OkbtnMouseUp();
    void trcRedChange();
    void trcGreenChange();
    void trcBlueChange();
    void RedspineditChange();
    void GreenspineditChange();
    void BluespineditChange();
    // A press at a position of Image1, any button.
    void Image1MouseDown(QPoint at);
    void BackLightCRB0Click(const window::SkinCheckRadio* sender);
    // The lighting read has ended and its readings are in the model.
    void LightReadEnded();
    // The program ends, the window perhaps still open: the keyboard leaves the preview, and the
    // transfer, which outlives this window, no longer calls it.
    void programEnds();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Component = core::LightEdit::Component;

    void buildPictures();
    void buildButtons();
    void buildColourControls();
    void buildLevels();
    void fitLevelLabels();
    void buildPreview();
    void connectHandlers();
    void sliderChanged(Component component, const window::SkinSlider* slider,
                       window::SkinSpinEdit* field);
    void fieldChanged(Component component, window::SkinSpinEdit* field, window::SkinSlider* slider);
    // What the edit holds, onto the controls.
    void showColour();
    void showLogo();
    void showLevel();
    void followJobs();

    ProgramState& state_;
    suite::TimerDriver& timers_;
    core::LightEdit edit_;
};

}  // namespace stormcrest
