/*
 * A TransferView test double whose overrides only set public fields, which tests then check
 * without any display.
 */
#pragma once

#include <optional>
#include <vector>

#include "core/TransferView.h"

// The main view's side of the transfer, as a real one would keep it.
class RecordingView : public stormcrest::core::TransferView {
  public:
    void setLocked(bool value) override { locked = value; }
    void refresh() override { ++refreshes; }
    void clearKeyCaption(std::size_t slot) override { clearedCaptions.push_back(slot); }
    void showFanRunning(bool running) override { fanRunning = running; }
    void showPlugInNotice() override { noticeShown = true; }
    void closePlugInNotice() override { noticeShown = false; }
    void stopStopwatch() override { stopwatchRunning = false; }
    void startInputWatch() override { ++inputWatchStarts; }
    void showUploadRefused(stormcrest::core::UploadRefusal why) override {
        refusals.push_back(why);
    }

    bool locked = false;
    int refreshes = 0;
    std::vector<std::size_t> clearedCaptions;
    // Stays empty until the transfer reports the fan at least once, so a test can tell "never
    // told" from "told stopped".
    std::optional<bool> fanRunning;
    bool noticeShown = false;
    // Starts true so a test can see that stopStopwatch was called; nothing here sets it back to
    // true.
    bool stopwatchRunning = true;
    int inputWatchStarts = 0;
    std::vector<stormcrest::core::UploadRefusal> refusals;
};
