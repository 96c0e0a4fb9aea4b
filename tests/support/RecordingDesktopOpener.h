#pragma once

#include <string>
#include <vector>

#include "platform/qt/DesktopOpener.h"

namespace platform::test {

// Keeps every target it is asked to open instead of opening anything; fails at once when told to.
class RecordingDesktopOpener : public DesktopOpener {
  public:
    void open(const std::string& target, Failed failed) override {
        opened.push_back(target);
        if (!succeeds) failed();
    }

    std::vector<std::string> opened;
    bool succeeds = true;
};

}  // namespace platform::test
