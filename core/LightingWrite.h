#pragma once

#include <cstddef>
#include <cstdint>

#include "core/CommandReport.h"
#include "core/Pace.h"
#include "core/StoreChange.h"

namespace stormcrest::core {

// The end of an upload, after its bindings: the lighting write, then at the next step the save
// and the release of the lighting preview. It may still be due when the next job starts.
struct LightingWrite {
    enum class Phase { None, Lights, Release };

    Phase phase = Phase::None;
    std::size_t profile = 0;
    std::uint16_t address = 0;
    CommandReport::Data bytes{};
    // The keyboard left: the writes still go out, but the end saves nothing.
    bool voided = false;
    // The job whose end it is: an upload, or a reset.
    StoreChange cause = StoreChange::Upload;
    Pace pace;
};

}  // namespace stormcrest::core
