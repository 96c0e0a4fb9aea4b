#pragma once

#include <string>
#include <string_view>

namespace client {

// The command line as one text after the program's name, and whether it asks a running
// instance to end.
class QuitSwitch {
  public:
    static std::string commandLine(int argc, char** argv);
    // The configuration program and the tray companion: "/q" at its very start, whatever follows.
    static bool asksToQuit(std::string_view commandLine) { return commandLine.starts_with("/q"); }
    // The pop-up: the command line is "/q" and nothing else.
    static bool isExactlyQuit(std::string_view commandLine) { return commandLine == "/q"; }
};

}  // namespace client
