#pragma once

#include "core/LightingWrite.h"
#include "core/ReadJob.h"
#include "core/StoreFile.h"

namespace stormcrest::core {

// Which of a transfer's saves reach the store file, as the job at the save point says. Once the
// keyboard has left, the model's keys are the cleared ones, so no job under way then saves
// again. What a read brings is saved once, when the read ends, so the file holds either what it
// held before the read or all of it.
class StoreSaves {
  public:
    explicit StoreSaves(StoreFile& store) : store_(store) {}

    // The model took what the keyboard sent: held for the end of a read under way, saved at
    // once after a completed read, not at all after a stopped one.
    void modelChanged(ReadJob& read);
    // Saves what the read brought; false when it was voided.
    bool readEnds(const ReadJob& read);
    void uploadEnds(const LightingWrite& end);
    void resetEnds() { store_.saveStore(StoreChange::Reset); }

  private:
    StoreFile& store_;
};

}  // namespace stormcrest::core
