#pragma once

#include <string>
#include <string_view>

namespace stormcrest {

// The command line as one text after the program's name, and whether it asks a running
// instance to end: "/q" at its very start, whatever follows.
class QuitSwitch {
  public:
    static std::string commandLine(int argc, char** argv);
    static bool asksToQuit(std::string_view commandLine) { return commandLine.starts_with("/q"); }
};

}  // namespace stormcrest
