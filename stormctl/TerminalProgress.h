#pragma once

#include <ostream>
#include <string>

#include "core/TransferProgress.h"

namespace stormctl {

// A transfer's progress as a bar on the terminal.
class TerminalProgress : public stormcrest::core::TransferProgress {
  public:
    explicit TerminalProgress(std::ostream& out) : out_(out) {}

    void setCaption(int) override {}
    void show(bool) override {}
    void close() override;
    void start(stormcrest::core::TransferJob job, int total) override;
    void advance(stormcrest::core::TransferJob, int done) override { draw(done); }
    void finish(stormcrest::core::TransferJob) override { draw(total_); }
    void reset() override {}

  private:
    void draw(int done);

    std::ostream& out_;
    std::string label_;
    int total_ = 1;
    int drawnPercent_ = -1;
    bool drawing_ = false;
};

}  // namespace stormctl
