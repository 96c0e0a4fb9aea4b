#pragma once

namespace stormcrest::core {

// Whether the configuration program runs now; while it does, it handles the launch keys itself.
class ConfigurationProgramCheck {
  public:
    virtual ~ConfigurationProgramCheck() = default;

    virtual bool configurationProgramRunning() const = 0;
};

}  // namespace stormcrest::core
