#pragma once

#include <array>

#include "core/TKeyboardConfig.h"

namespace stormcrest::core {

// Launch paths as last read from a file, per profile and slot, waiting to be written to the
// launch-path file at the next upload.
using StagedLaunchPaths = std::array<std::array<LaunchPath, SlotCount>, ProfileCount>;

}  // namespace stormcrest::core
