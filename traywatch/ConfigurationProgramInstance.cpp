/*
 * Builds the instance channel that answers whether the configuration program runs, from that
 * program's window class and title.
 */
#include "traywatch/ConfigurationProgramInstance.h"

#include "client/InstanceNames.h"

namespace traywatch {

ConfigurationProgramInstance::ConfigurationProgramInstance()
    : channel_(QString::fromLatin1(client::InstanceNames::ConfigurationProgram.windowClass),
               QString::fromLatin1(client::InstanceNames::ConfigurationProgram.title)) {}

}  // namespace traywatch
