/*
 * Maps each transfer phase to its enumerator's name, for readable test output.
 */
#pragma once

#include "core/TransferPhase.h"

inline const char* phaseName(stormcrest::core::TransferPhase phase) {
    using Phase = stormcrest::core::TransferPhase;
    switch (phase) {
        case Phase::Idle:
            return "Idle";
        case Phase::QueryingStatus:
            return "QueryingStatus";
        case Phase::WaitingForReadBack:
            return "WaitingForReadBack";
        case Phase::ReadingKeys:
            return "ReadingKeys";
        case Phase::ReadingBindings:
            return "ReadingBindings";
        case Phase::ReadingLights:
            return "ReadingLights";
        case Phase::WritingKeys:
            return "WritingKeys";
        case Phase::ResettingProfile:
            return "ResettingProfile";
        case Phase::WritingLights:
            return "WritingLights";
    }
    /* Reached only for a value outside the listed enumerators, since the switch has no default. */
    return "?";
}
