#include "platform/posix/DebugLog.h"

#include <cstdlib>
#include <iostream>

namespace platform {

bool DebugLog::enabled() {
    const char* value = std::getenv("STORMCREST_DEBUG");
    return value != nullptr && *value != '\0';
}

void DebugLog::write(std::string_view what) {
    if (enabled()) std::cerr << "stormcrest: " << what << '\n';
}

}  // namespace platform
