#pragma once

#include <cstddef>

#include "core/Pace.h"
#include "core/ReplyCollector.h"
#include "core/StoreChange.h"
#include "core/TransferTime.h"

namespace stormcrest::core {

// The read under way, or how the last one ended. A read-back reads the key area, the bindings
// and the lighting of every profile; a lighting read reads only the lighting.
struct ReadJob {
    enum class Phase {
        // Nothing under way; the last read completed, or none ran yet: a reply the model takes
        // is saved at once.
        Completed,
        // Nothing under way; the last read stopped part-way, or the keyboard left: the model
        // holds part of a read or cleared keys, so a reply it takes is not saved.
        Stopped,
        Keys,  // the read-back, one key-area read per step
        Bindings,
        Lights,
        LightsOnly,  // a lighting read of its own
    };

    bool readBack() const {
        return phase == Phase::Keys || phase == Phase::Bindings || phase == Phase::Lights;
    }
    bool readingLights() const { return phase == Phase::Lights || phase == Phase::LightsOnly; }

    // A new job at its first phase, with nothing held yet.
    void begin(Phase first, TransferTime now);
    // Paced from now on; a job already at that step keeps its pace.
    void enter(Phase next, TransferTime now);
    // Nothing more of the job runs.
    void end(Phase outcome);

    Phase phase = Phase::Completed;
    // The keyboard left during the job, or it only serves the preview after its read-back was
    // stopped: its steps still go out, but nothing it brings is saved.
    bool voided = false;
    // The model took replies or key records since the job began, saved together at its end.
    bool changeHeld = false;
    // What its saves replace the store file by.
    StoreChange cause = StoreChange::ReadBack;
    ReplyCollector collector;
    std::size_t bindingIndex = 1;   // the next binding read, 1..20
    std::size_t lightPosition = 1;  // the next lighting read: 1, 6, .. 21
    Pace pace;
};

}  // namespace stormcrest::core
