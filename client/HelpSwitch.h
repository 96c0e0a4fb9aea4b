#pragma once

namespace client {

// "--help" or "-h" as the first argument: the program prints its usage and ends.
class HelpSwitch {
  public:
    // True when the usage was printed.
    static bool printUsageIfAsked(int argc, char** argv, const char* usage);
};

}  // namespace client
