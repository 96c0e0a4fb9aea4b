#pragma once

#include "core/StoreFile.h"

namespace stormcrest::core {

// Which of a transfer's saves reach the store file. Once the keyboard has left, the model's keys
// are the cleared ones, so no job under way then saves again. What a read brings is saved once,
// when the read ends, so the file holds either what it held before the read or all of it.
class StoreSaves {
  public:
    explicit StoreSaves(StoreFile& store) : store_(store) {}

    // An upload or a reset.
    void uploadBegins() { uploadStopped_ = false; }
    void uploadSavePoint();

    // A read-back or a lighting read.
    void readBegins();
    // The model took what the keyboard sent: held for the end of a read under way, saved at
    // once outside one unless the last read was stopped.
    void modelChanged();
    // Saves what the read brought; false when the read was stopped before.
    bool readEnds();
    void readStopped();

    void keyboardLeft();

  private:
    StoreFile& store_;
    bool uploadStopped_ = false;
    bool reading_ = false;
    bool readStopped_ = false;
    bool changeHeld_ = false;
};

}  // namespace stormcrest::core
