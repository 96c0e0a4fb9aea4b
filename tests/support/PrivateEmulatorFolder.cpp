/*
 * Makes a uniquely named folder under the temp directory and points both environment variables at
 * it for the whole process. The destructor removes the folder recursively and ignores errors.
 */
#include "PrivateEmulatorFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace testsupport {

PrivateEmulatorFolder::PrivateEmulatorFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces XXXXXX in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
    ::setenv("STORMEMU_RUNTIME_DIR", pattern.c_str(), 1);
    ::setenv("STORMCREST_HID_BUSES", "emulator", 1);
}

PrivateEmulatorFolder::~PrivateEmulatorFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
