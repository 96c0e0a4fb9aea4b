/*
 * A device arriving at or leaving a bus, named by its node path.
 */
#pragma once

#include <string>

namespace device {

struct HotplugEvent {
    enum class Kind { Added, Removed };
    Kind kind = Kind::Added;
    std::string nodePath;
};

}  // namespace device
