#pragma once

#include <string_view>

namespace platform {

// Failures that stay silent toward the user are still told here, so a user who asks can find
// out why. Written to standard error only when STORMCREST_DEBUG is set and not empty.
class DebugLog {
  public:
    static bool enabled();
    static void write(std::string_view what);
};

}  // namespace platform
