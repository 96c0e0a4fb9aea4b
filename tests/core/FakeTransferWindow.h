/*
 * A recording fake of the engine's TransferWindow. Each call lands in a public field: the enabled
 * flag, a refresh count, cleared slot captions, the fan indicator, the notice and stopwatch state,
 * and rawtap starts. Tests read these fields afterward, and set confirmAnswer beforehand to choose
 * what confirmReset returns. Showing "Form6Loading" goes to the FakeProgressDialog passed in, so
 * that dialog must outlive this window.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FakeProgressDialog.h"
#include "core/TransferWindow.h"

// The main window's side of the engine; forms shown by name find the progress dialog.
class FakeTransferWindow : public stormcrest::core::TransferWindow {
  public:
    explicit FakeTransferWindow(FakeProgressDialog& progress) : progress_(progress) {}

    void setEnabled(bool value) override { enabled = value; }
    void refreshView() override { ++refreshes; }
    bool confirmReset() override { return confirmAnswer; }
    // Widens "#" plus the decimal id one char at a time into UTF-16, so id 52 gives u"#52". Tests
    // can then see which text was asked for without any language file.
    std::u16string languageString(int id) const override {
        const std::string text = "#" + std::to_string(id);
        return {text.begin(), text.end()};
    }
    void clearSlotCaption(std::size_t slot) override { clearedCaptions.push_back(slot); }
    void setFanIndicatorVisible(bool visible) override { fanIndicator = visible; }
    // Only these two exact names change state; any other name is ignored.
    void showForm(std::string_view name) override {
        if (name == "Form6Loading") progress_.show(false);
        if (name == "Form5Warning2") noticeShown = true;
    }
    void closeForm(std::string_view name) override {
        if (name == "Form5Warning2") noticeShown = false;
    }
    void stopStopwatch() override { stopwatchRunning = false; }
    void startRawtap() override { ++rawtapStarts; }

    bool enabled = true;
    int refreshes = 0;
    bool confirmAnswer = true;
    std::vector<std::size_t> clearedCaptions;
    // Stays empty until the first call, which lets a test tell "never set" apart from "set to
    // false".
    std::optional<bool> fanIndicator;
    bool noticeShown = false;
    bool stopwatchRunning = true;
    int rawtapStarts = 0;

  private:
    // Held by reference and not owned.
    FakeProgressDialog& progress_;
};
