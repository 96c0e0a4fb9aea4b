#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/ProgramSpawner.h"

namespace platform {

// Starts a program through a short-lived intermediate child that forks it and exits at once:
// the program belongs to init from then on (never our zombie), runs in a session of its own,
// keeps none of our descriptors but 0 to 2 (0 is /dev/null), and no shell ever sees its text.
class DetachedSpawner : public ProgramSpawner {
  public:
    bool spawn(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingFolder) override;

    // The file that would be run for program: itself when it has a '/', else the first
    // executable regular file of that name on PATH.
    static std::optional<std::string> resolve(const std::string& program);
};

}  // namespace platform
