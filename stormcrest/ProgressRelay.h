#pragma once

#include "core/ProgressDialog.h"

namespace stormcrest {

// The progress dialog as the transfer engine sees it from the start: the engine exists before
// the dialog window is created, and nothing reaches the dialog until then.
class ProgressRelay : public core::ProgressDialog {
  public:
    void setTarget(core::ProgressDialog* target) { target_ = target; }

    void setCaption(std::u16string_view caption) override {
        if (target_ != nullptr) target_->setCaption(caption);
    }
    void show(bool modal) override {
        if (target_ != nullptr) target_->show(modal);
    }
    void close() override {
        if (target_ != nullptr) target_->close();
    }
    void setRange(int minimum, int maximum, int step) override {
        if (target_ != nullptr) target_->setRange(minimum, maximum, step);
    }
    void setPosition(int position) override {
        if (target_ != nullptr) target_->setPosition(position);
    }
    void stepIt() override {
        if (target_ != nullptr) target_->stepIt();
    }
    int position() const override { return target_ != nullptr ? target_->position() : 0; }
    void setSegmentVisible(int segment, bool visible) override {
        if (target_ != nullptr) target_->setSegmentVisible(segment, visible);
    }
    void setFrameVisible(bool visible) override {
        if (target_ != nullptr) target_->setFrameVisible(visible);
    }

  private:
    core::ProgressDialog* target_ = nullptr;
};

}  // namespace stormcrest
