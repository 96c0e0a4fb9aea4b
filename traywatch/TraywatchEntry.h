#pragma once

namespace traywatch {

// Start and end of the tray companion: the single-instance rule, "/q", the hidden form and the
// event loop.
class TraywatchEntry {
  public:
    static int run(int argc, char** argv);
};

}  // namespace traywatch
