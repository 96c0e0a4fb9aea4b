#pragma once

namespace stormcrest {

// Start and end of the program: the single-instance rule, "/q", the application and its loop.
class ProgramEntry {
  public:
    static int run(int argc, char** argv);
};

}  // namespace stormcrest
