/*
 * Writes diagnostics to standard error with a "stormcrest: " prefix, only while STORMCREST_DEBUG
 * is set and not empty.
 */
#include "device/HidrawDebugLog.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace device {
namespace {

// The variable is read on every call, so a change made during the run takes effect at once.
bool enabled() {
    const char* value = std::getenv("STORMCREST_DEBUG");
    return value != nullptr && *value != '\0';
}

}  // namespace

void HidrawDebugLog::write(std::string_view what) {
    if (enabled()) std::cerr << "stormcrest: " << what << '\n';
}

void HidrawDebugLog::writeErrno(std::string_view what, int error) {
    if (enabled()) std::cerr << "stormcrest: " << what << ": " << std::strerror(error) << '\n';
}

}  // namespace device
