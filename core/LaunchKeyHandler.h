#pragma once

#include <cstdint>

namespace stormcrest::core {

// Takes the launch-key events of the keyboard's input reports.
class LaunchKeyHandler {
  public:
    virtual ~LaunchKeyHandler() = default;

    // False when the launch-path file cannot be located: the rest of that report is ignored.
    virtual bool launchKeyPressed(std::uint8_t launchCode) = 0;
};

}  // namespace stormcrest::core
