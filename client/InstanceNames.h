#pragma once

#include "client/InstanceName.h"

namespace client {

// The names the suite's programs find one another by. They are fixed: a program looks for
// another by exactly its pair.
class InstanceNames {
  public:
    // The configuration program's main window; its own second start and the tray companion look
    // for it.
    static constexpr InstanceName ConfigurationProgram{"TZnForm3", ""};
    // The tray companion's application window.
    static constexpr InstanceName TrayCompanion{"TApplication", "ZentorVyrelTrayicon"};
    // The pop-up's main window.
    static constexpr InstanceName Popup{"OSDPOP", "Osdpop"};
};

}  // namespace client
