/*
 * A test double for the transfer's progress display: each override only stores what it was told in
 * a public field, and a test reads those fields after driving the transfer.
 */
#pragma once

#include <optional>
#include <vector>

#include "core/TransferProgress.h"

// Keeps what the transfer last said of its progress, and every step of the current job.
class RecordingProgress : public stormcrest::core::TransferProgress {
  public:
    void setCaption(int textId) override { caption = textId; }
    void show(bool isBlocking) override {
        visible = true;
        blocking = isBlocking;
    }
    void close() override { visible = false; }
    // Clearing steps here keeps only the advances since the latest start, while finished keeps
    // growing across jobs.
    void start(stormcrest::core::TransferJob started, int bytes) override {
        job = started;
        total = bytes;
        steps.clear();
    }
    void advance(stormcrest::core::TransferJob, int done) override { steps.push_back(done); }
    void finish(stormcrest::core::TransferJob done) override { finished.push_back(done); }
    // Only counts the calls; every other field keeps its value.
    void reset() override { ++resets; }

    std::optional<int> caption;
    bool visible = false;
    bool blocking = false;
    std::optional<stormcrest::core::TransferJob> job;
    int total = 0;
    std::vector<int> steps;
    std::vector<stormcrest::core::TransferJob> finished;
    int resets = 0;
};
