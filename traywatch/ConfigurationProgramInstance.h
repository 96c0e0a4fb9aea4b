#pragma once

#include "core/ConfigurationProgramCheck.h"
#include "platform/qt/InstanceChannel.h"

namespace traywatch {

// The configuration program runs when its instance channel answers.
class ConfigurationProgramInstance : public stormcrest::core::ConfigurationProgramCheck {
  public:
    ConfigurationProgramInstance();

    bool configurationProgramRunning() const override { return channel_.findRunning(); }

  private:
    platform::InstanceChannel channel_;
};

}  // namespace traywatch
