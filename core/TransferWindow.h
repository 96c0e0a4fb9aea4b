#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stormcrest::core {

// What the transfer engine and the notification handling need from the main window.
class TransferWindow {
  public:
    virtual ~TransferWindow() = default;

    virtual void setEnabled(bool enabled) = 0;
    virtual void refreshView() = 0;
    virtual bool confirmReset() = 0;
    virtual std::u16string languageString(int id) const = 0;
    // slot 0..13: the caption label TntLabel1..TntLabel14.
    virtual void clearSlotCaption(std::size_t slot) = 0;
    virtual void setFanIndicatorVisible(bool visible) = 0;
    // Non-modal show and close of a form found by its name; nothing when there is none.
    virtual void showForm(std::string_view name) = 0;
    virtual void closeForm(std::string_view name) = 0;
    // The stopwatch timer Timer1 of the main window.
    virtual void stopStopwatch() = 0;
    // Starts the raw-input watcher on the main window.
    virtual void startRawtap() = 0;
};

}  // namespace stormcrest::core
