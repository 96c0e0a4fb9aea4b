#pragma once

#include <string_view>

namespace device {

// Why a hidraw node or the hot-plug monitor could not be used: silent toward the user, told on
// standard error when STORMCREST_DEBUG is set and not empty (as the platform's debug log does,
// without making the backend depend on the platform layer).
class HidrawDebugLog {
  public:
    static void write(std::string_view what);
    // what, then ": " and the text of errno's value.
    static void writeErrno(std::string_view what, int error);
};

}  // namespace device
