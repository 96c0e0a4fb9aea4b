#pragma once

namespace stormcrest::core {

// Whether the launch-path file can be located: false when the machine names no shared
// documents folder, in which case the caller skips its whole operation.
class SharedFolderCheck {
  public:
    virtual ~SharedFolderCheck() = default;

    virtual bool launchPathFileFound() const = 0;
};

}  // namespace stormcrest::core
