#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Whether AtomicFile::replace could put a file at a path, asked before work whose result would
// otherwise be lost: the folder exists and may be written, and the path is neither a folder nor
// a link (a replacement never follows one).
class ReplacementCheck {
  public:
    enum class Fault { None, NoFolder, FolderNotWritable, IsFolder, IsLink };

    static Fault check(const std::filesystem::path& target);
    static std::string_view describe(Fault fault);
};

}  // namespace platform
