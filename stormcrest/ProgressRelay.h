#pragma once

#include "core/TransferProgress.h"
#include "stormcrest/ProgramState.h"
#include "stormcrest/ProgressSegments.h"

namespace stormcrest {

class TForm6Loading;

// A transfer's progress shown in the progress dialog. The transfer exists before the dialog is
// created, and nothing reaches the dialog until then.
class ProgressRelay : public core::TransferProgress {
  public:
    explicit ProgressRelay(const ProgramState& state) : state_(state) {}

    void setTarget(TForm6Loading* dialog) { dialog_ = dialog; }

    void setCaption(int textId) override;
    void show(bool blocking) override;
    void close() override;
    void start(core::TransferJob job, int total) override;
    void advance(core::TransferJob job, int done) override;
    void finish(core::TransferJob job) override;
    void reset() override;

  private:
    void showFirstSegmentOnly();

    const ProgramState& state_;
    TForm6Loading* dialog_ = nullptr;
    ProgressSegments segments_;
};

}  // namespace stormcrest
