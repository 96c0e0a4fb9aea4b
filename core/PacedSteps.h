#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/TransferTime.h"

namespace stormcrest::core {

// The steps a transfer takes at the keyboard's pace. Each runs once every interval while it is
// scheduled; steps due at the same moment run in this order.
enum class PacedStep : std::size_t {
    WriteKeys,      // one key-area write
    WriteLights,    // the lighting write, then the end of the upload
    ReadKeys,       // one key-area read
    ReadBindings,   // one binding read
    StartReadBack,  // the pause between the status query and the read-back
    QueryStatus,    // the status step after an arrival, a session connect or a change notice
    ReadLights,     // one lighting read
};

// When each paced step runs next.
class PacedSteps {
  public:
    struct Due {
        PacedStep step;
        TransferTime at;
    };

    static TransferTime interval(PacedStep step);

    bool scheduled(PacedStep step) const { return due_[index(step)].has_value(); }
    // First run one interval after now; a step already scheduled keeps its pace.
    void schedule(PacedStep step, TransferTime now);
    void cancel(PacedStep step) { due_[index(step)].reset(); }
    std::optional<TransferTime> next() const;
    // The step to run first among those due by now, already rescheduled one interval on (or one
    // interval after now when it is that late, so a late run is not made up for).
    std::optional<Due> takeDue(TransferTime now);

  private:
    static constexpr std::size_t StepCount = 7;
    static std::size_t index(PacedStep step) { return static_cast<std::size_t>(step); }

    std::array<std::optional<TransferTime>, StepCount> due_{};
};

}  // namespace stormcrest::core
