#pragma once

namespace osdpop {

// Start and end of the pop-up program: the single-instance rule, "/q" exactly, the loop.
class ProgramEntry {
  public:
    static int run(int argc, char** argv);
};

}  // namespace osdpop
