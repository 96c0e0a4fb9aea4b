#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "PrivateBus.h"

namespace bench {

// What a program finds in a user's desktop session, made private to one benchmark: an X server
// that keeps its state when the last client leaves (a desktop always has other clients; a
// server that resets between starts adds its own reset to every start) and a session message
// bus (without one, the message bus library tries to launch a bus and every start waits for
// that). Without Xvfb the display given, or the offscreen platform.
class DesktopSession {
  public:
    // The X server's output goes to outputFolder; the environment is set for children.
    explicit DesktopSession(const std::filesystem::path& outputFolder);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // "Xvfb :N", "DISPLAY :0", "offscreen", ...; and "with session bus" or not.
    std::string description() const;

  private:
    void startDisplay(const std::filesystem::path& folder);
    void startBus();

    std::unique_ptr<testsupport::ChildProcess> display_;
    std::unique_ptr<testsupport::PrivateBus> bus_;
    std::string displayDescription_;
};

}  // namespace bench
