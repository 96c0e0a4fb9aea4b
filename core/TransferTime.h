#pragma once

#include <chrono>

namespace stormcrest::core {

// A moment as the caller counts it, in milliseconds from an origin of its choosing. The core is
// told the time; it never reads a clock.
using TransferTime = std::chrono::milliseconds;

}  // namespace stormcrest::core
