#pragma once

#include <QProgressBar>
#include <array>

#include "stormcrest/ProgramState.h"
#include "stormcrest/ProgressSegments.h"
#include "stormcrest/SkinnedForm.h"
#include "window/SkinBackground.h"

namespace stormcrest {

class TZnForm3;

// The transfer progress dialog: caption, eight segments in a frame and the step counter, driven
// by the progress relay.
class TForm6Loading : public SkinnedForm {
  public:
    static constexpr int SegmentCount = ProgressSegments::Count;

    TForm6Loading(TZnForm3* mainWindow, const ProgramState& state);

    window::SkinBackground* Image2;
    std::array<window::SkinBackground*, SegmentCount> img{};
    QProgressBar* PBar;

    // Modal only locks the other windows; the call returns at once.
    void show(bool modal);
    void close();
    void setRange(int minimum, int maximum, int step);
    void setPosition(int position);
    void stepIt();
    // segment 1..8 is img1..img8.
    void setSegmentVisible(int segment, bool visible);

  protected:
    void showEvent(QShowEvent* event) override;
    // Only the transfer closes it: Escape and the window manager do not.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

  private:
    int step_ = 1;
};

}  // namespace stormcrest
