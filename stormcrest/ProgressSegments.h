#pragma once

#include <optional>

#include "core/TransferProgress.h"

namespace stormcrest {

// Which of the progress dialog's eight segments lights up as a job's key area moves. An upload
// lights segment n once more than 71 x n bytes have gone (segment 1 again at the first
// threshold); a read-back lights segments 2 to 7 past 358 x 1 to 6 bytes read, and segment 8 past
// 358 x 7 and again past 358 x 8.
class ProgressSegments {
  public:
    static constexpr int Count = 8;

    void start() { passed_ = 1; }
    // done: the bytes moved before this step.
    std::optional<int> advance(core::TransferJob job, int done);

  private:
    static std::optional<int> segmentFor(core::TransferJob job, int passed);

    // Thresholds passed so far, plus one.
    int passed_ = 1;
};

}  // namespace stormcrest
