#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A temporary folder where the emulators of one test or benchmark program put their sockets, and
// the only place the libraries look for keyboards: the machine's own devices and other programs'
// emulators stay out of it. Removed, with everything in it, at the end.
class PrivateEmulatorFolder {
  public:
    // Throws when the folder cannot be made.
    explicit PrivateEmulatorFolder(const std::string& prefix);
    ~PrivateEmulatorFolder();
    PrivateEmulatorFolder(const PrivateEmulatorFolder&) = delete;
    PrivateEmulatorFolder& operator=(const PrivateEmulatorFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace testsupport
