#pragma once

#include <ostream>

#include "core/ProgressDialog.h"

namespace stormctl {

// The engine's progress dialog as a bar on the terminal.
class TerminalProgress : public stormcrest::core::ProgressDialog {
  public:
    explicit TerminalProgress(std::ostream& out) : out_(out) {}

    void setCaption(std::u16string_view) override {}
    void show(bool) override {}
    void close() override;
    void setRange(int minimum, int maximum, int step) override;
    void setPosition(int position) override;
    void stepIt() override { setPosition(position_ + step_); }
    int position() const override { return position_; }
    void setSegmentVisible(int, bool) override {}
    void setFrameVisible(bool) override {}

    void setLabel(std::string label) { label_ = std::move(label); }

  private:
    void draw();

    std::ostream& out_;
    std::string label_;
    int minimum_ = 0;
    int maximum_ = 100;
    int step_ = 1;
    int position_ = 0;
    int drawnPercent_ = -1;
    bool drawing_ = false;
};

}  // namespace stormctl
