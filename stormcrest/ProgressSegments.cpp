/*
 * Turns a job's byte count into the next segment to light, one per threshold passed.
 */
#include "stormcrest/ProgressSegments.h"

namespace stormcrest {
namespace {

constexpr int UploadThreshold = 71;
constexpr int ReadBackThreshold = 358;

}  // namespace

std::optional<int> ProgressSegments::advance(core::TransferJob job, int done) {
    const int threshold = job == core::TransferJob::Upload ? UploadThreshold : ReadBackThreshold;
    // With passed_ at 2 in an upload, done must exceed 142 before segment 2 lights and passed_
    // becomes 3.
    if (done <= threshold * passed_) return std::nullopt;
    return segmentFor(job, passed_++);
}

std::optional<int> ProgressSegments::segmentFor(core::TransferJob job, int passed) {
    // Past eight thresholds nothing more lights.
    if (passed > Count) return std::nullopt;
    if (job == core::TransferJob::Upload) return passed;
    // A read-back passing threshold 1 lights segment 2; thresholds 7 and 8 both light segment 8.
    return passed < Count - 1 ? passed + 1 : Count;
}

}  // namespace stormcrest
