#pragma once

#include <cstddef>

#include "core/UploadRefusal.h"

namespace stormcrest::core {

// What a transfer shows on the program's main view, or asks of it.
class TransferView {
  public:
    virtual ~TransferView() = default;

    // Locked: the user cannot change the configuration while a transfer relies on it.
    virtual void setLocked(bool locked) = 0;
    // Shows the current profile again from the model.
    virtual void refresh() = 0;
    virtual void clearKeyCaption(std::size_t slot) = 0;
    virtual void showFanRunning(bool running) = 0;
    // Asks the user to plug the keyboard in.
    virtual void showPlugInNotice() = 0;
    virtual void closePlugInNotice() = 0;
    virtual void stopStopwatch() = 0;
    // From then on the keyboard's input reports reach the transfer.
    virtual void startInputWatch() = 0;
    // An upload (or a reset) did not start; the model and Modified are as they were.
    virtual void showUploadRefused(UploadRefusal why) = 0;
};

}  // namespace stormcrest::core
