#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Starts a program on its own, so that it outlives us; the seam the launcher's tests replace.
class ProgramSpawner {
  public:
    virtual ~ProgramSpawner() = default;

    // program: a path (it has a '/') or a bare name looked up on PATH. arguments: the whole
    // argument vector, arguments[0] included, handed over as is. workingFolder: empty keeps ours.
    // True when the program was started.
    virtual bool spawn(const std::string& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& workingFolder) = 0;
};

}  // namespace platform
