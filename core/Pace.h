#pragma once

#include <optional>

#include "core/PacedStep.h"
#include "core/TransferTime.h"

namespace stormcrest::core {

// When a job next takes its paced step: once every interval of the step while it runs.
class Pace {
  public:
    // The first run one interval after now; a pace already running this step keeps its time.
    void start(PacedStep step, TransferTime now);
    void stop() { due_.reset(); }
    // The step has run at its due time: the next run falls one interval on, or one interval
    // after now when that has passed already, so a late run is not made up for.
    void moveOn(TransferTime now);

    bool running() const { return due_.has_value(); }
    PacedStep step() const { return step_; }
    std::optional<TransferTime> due() const { return due_; }

  private:
    PacedStep step_ = PacedStep::QueryStatus;
    std::optional<TransferTime> due_;
};

}  // namespace stormcrest::core
