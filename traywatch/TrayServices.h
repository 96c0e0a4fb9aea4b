#pragma once

#include <QString>
#include <functional>

#include "client/Keyboard.h"
#include "core/ConfigurationProgramCheck.h"
#include "core/ProgramLauncher.h"
#include "core/TransferTime.h"

namespace traywatch {

// What the tray companion reaches outside itself. Each one left empty is the real one: the
// devices, the launcher that starts programs, the configuration program's instance channel, the
// steady clock, the folder of this program's binary and the desktop's notification area.
struct TrayServices {
    client::Keyboard* keyboard = nullptr;
    stormcrest::core::ProgramLauncher* launcher = nullptr;
    const stormcrest::core::ConfigurationProgramCheck* configurationProgram = nullptr;
    std::function<stormcrest::core::TransferTime()> clock;
    QString programFolder;
    std::function<bool()> trayHostAvailable;
};

}  // namespace traywatch
