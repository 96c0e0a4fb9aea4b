#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace stormctl {

// The file a command writes: created, or a regular file replaced in one step. Anything else at
// the name (a device, a FIFO, a socket, a folder, a link) is never replaced, and neither is a
// read-only file unless the user forces it.
class OutputFile {
  public:
    OutputFile(std::string path, bool replaceReadOnly)
        : path_(std::move(path)), replaceReadOnly_(replaceReadOnly) {}

    // Throws InputError naming the file and why `what` cannot be written there.
    void check(std::string_view what) const;
    // Checks again, as the name may have changed hands since the work began, then replaces the
    // file. Throws InputError naming the file.
    void write(std::span<const std::uint8_t> bytes, std::string_view what) const;
    const std::string& path() const { return path_; }

  private:
    // Empty when the file may be written, else why not.
    std::string fault() const;

    std::string path_;
    bool replaceReadOnly_;
};

}  // namespace stormctl
