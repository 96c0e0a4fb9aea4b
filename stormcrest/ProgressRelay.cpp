/*
 * Forwards a transfer's progress to the loading dialog once setTarget has given one. Until then,
 * and after it is cleared, only the segment count moves, so the thresholds stay in step with the
 * bytes.
 */
#include "stormcrest/ProgressRelay.h"

#include "core/MemoryMap.h"
#include "stormcrest/TForm6Loading.h"

namespace stormcrest {
namespace {

// Each stepIt moves the bar by this many, the length of one memory write.
constexpr int BarStep = static_cast<int>(core::MemoryMap::WriteLength);

}  // namespace

void ProgressRelay::setCaption(int textId) {
    if (dialog_ != nullptr) dialog_->setWindowTitle(state_.texts.text(textId));
}

void ProgressRelay::show(bool blocking) {
    if (dialog_ != nullptr) dialog_->show(blocking);
}

void ProgressRelay::close() {
    if (dialog_ != nullptr) dialog_->close();
}

void ProgressRelay::start(core::TransferJob, int total) {
    // The count restarts even without a dialog, so a dialog set later still sees the right
    // thresholds.
    segments_.start();
    if (dialog_ == nullptr) return;
    showFirstSegmentOnly();
    dialog_->setRange(0, total, BarStep);
    dialog_->setPosition(0);
}

void ProgressRelay::advance(core::TransferJob job, int done) {
    const auto segment = segments_.advance(job, done);
    if (dialog_ == nullptr) return;
    // Only a passed threshold lights a segment; the bar steps on every advance.
    if (segment) dialog_->setSegmentVisible(*segment, true);
    dialog_->stepIt();
}

void ProgressRelay::finish(core::TransferJob job) {
    // An upload's bar goes back to the start; a read-back's stays full.
    if (job == core::TransferJob::Upload && dialog_ != nullptr) dialog_->setPosition(0);
}

void ProgressRelay::reset() {
    if (dialog_ != nullptr) showFirstSegmentOnly();
}

// Segment 1 lit, segments 2 to 8 dark; callers check dialog_ for null first.
void ProgressRelay::showFirstSegmentOnly() {
    dialog_->setSegmentVisible(1, true);
    for (int segment = 2; segment <= ProgressSegments::Count; ++segment) {
        dialog_->setSegmentVisible(segment, false);
    }
}

}  // namespace stormcrest
