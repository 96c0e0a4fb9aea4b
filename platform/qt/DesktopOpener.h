#pragma once

#include <functional>
#include <string>

namespace platform {

// Hands a file or an address to the desktop, which opens it with the program the user chose for
// its kind; the seam a window's tests replace.
class DesktopOpener {
  public:
    // Told at most once, when the target was not opened.
    using Failed = std::function<void()>;

    virtual ~DesktopOpener() = default;

    // failed is called when the desktop's opener cannot be started or says that it could not
    // open the target, at once or later from the event loop; never when the target opened.
    virtual void open(const std::string& target, Failed failed) = 0;
};

}  // namespace platform
