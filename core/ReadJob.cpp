/*
 * Starts, moves and ends a read job, tying each running phase to the paced step that drives it.
 */
#include "core/ReadJob.h"

namespace stormcrest::core {
namespace {

PacedStep stepOf(ReadJob::Phase phase) {
    switch (phase) {
        case ReadJob::Phase::Keys:
            return PacedStep::ReadKeys;
        case ReadJob::Phase::Bindings:
            return PacedStep::ReadBindings;
        case ReadJob::Phase::Lights:
        case ReadJob::Phase::LightsOnly:
        case ReadJob::Phase::Completed:
        case ReadJob::Phase::Stopped:
            break;
    }
    // Both lighting phases use the lighting read step; the finished phases fall through here too.
    return PacedStep::ReadLights;
}

}  // namespace

void ReadJob::begin(Phase first, TransferTime now) {
    voided = false;
    changeHeld = false;
    // Only a job that starts at LightsOnly is saved as a lighting read; any other first phase
    // counts as a read-back.
    cause = first == Phase::LightsOnly ? StoreChange::LightRead : StoreChange::ReadBack;
    // The collector is reset over the whole key area only for a read that begins with the keys.
    if (first == Phase::Keys) collector.start();
    bindingIndex = 1;
    lightPosition = 1;
    enter(first, now);
}

void ReadJob::enter(Phase next, TransferTime now) {
    phase = next;
    pace.start(stepOf(next), now);
}

void ReadJob::end(Phase outcome) {
    phase = outcome;
    pace.stop();
}

}  // namespace stormcrest::core
