#pragma once

#include <filesystem>
#include <string>

namespace platform {

// An exclusive lock on a file, held while this object lives and released by the kernel when the
// process ends however it ends, so it can never go stale. What the file holds does not matter.
class InstanceLock {
  public:
    enum class Outcome { Taken, HeldElsewhere, Failed };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // Never follows a link at `file`. On Failed, `problem()` says why.
    Outcome take(const std::filesystem::path& file);
    const std::string& problem() const { return problem_; }

  private:
    int descriptor_ = -1;
    std::string problem_;
};

}  // namespace platform
