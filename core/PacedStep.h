#pragma once

#include "core/TransferTime.h"

namespace stormcrest::core {

// The steps a transfer takes at the keyboard's pace. Steps due at the same moment run in this
// order.
enum class PacedStep {
    WriteKeys,      // one key-area write of an upload or a reset
    WriteLights,    // the lighting write, then the end of the upload
    ReadKeys,       // one key-area read
    ReadBindings,   // one binding read
    StartReadBack,  // the pause between the status query and the read-back
    QueryStatus,    // the status step after an arrival, a session connect or a change notice
    ReadLights,     // one lighting read
};

constexpr TransferTime intervalOf(PacedStep step) {
    switch (step) {
        case PacedStep::WriteKeys:
        case PacedStep::WriteLights:
            return TransferTime(60);
        case PacedStep::ReadKeys:
        case PacedStep::ReadBindings:
        case PacedStep::ReadLights:
            return TransferTime(80);
        case PacedStep::StartReadBack:
            return TransferTime(2000);
        case PacedStep::QueryStatus:
            return TransferTime(1000);
    }
    return TransferTime(1000);
}

}  // namespace stormcrest::core
