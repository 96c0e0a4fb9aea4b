#pragma once

#include <QProgressBar>
#include <array>

#include "stormcrest/ProgramState.h"
#include "stormcrest/SkinnedForm.h"
#include "core/ProgressDialog.h"
#include "stormcrest/skin/SkinBackground.h"

namespace stormcrest {

// The transfer progress dialog: caption, eight segments in a frame and the step counter, all
// driven by the transfer engine.
class TForm6Loading : public SkinnedForm, public core::ProgressDialog {
  public:
    TForm6Loading(QWidget* mainWindow, const ProgramState& state);

    skin::SkinBackground* Image2;
    std::array<skin::SkinBackground*, SegmentCount> img{};
    QProgressBar* PBar;

    void setCaption(std::u16string_view caption) override;
    void show(bool modal) override;
    void close() override;
    void setRange(int minimum, int maximum, int step) override;
    void setPosition(int position) override;
    void stepIt() override;
    int position() const override;
    void setSegmentVisible(int segment, bool visible) override;
    void setFrameVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent* event) override;
    // Only the transfer closes it: Escape and the window manager do not.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

  private:
    int step_ = 1;
};

}  // namespace stormcrest
