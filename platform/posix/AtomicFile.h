#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class AtomicFileCalls;

// Whole-file replacements that never leave a half-written file behind: the new bytes go
// to a temporary file in the same folder, reach the disk, and are then renamed over the target.
class AtomicFile {
  public:
    // False when anything fails; the old file is then untouched and no temporary file is left.
    // A new file gets 0666 less the umask; a replaced file keeps its permissions.
    static bool replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
    // The same, with the calls whose order matters made through calls.
    static bool replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                        AtomicFileCalls& calls);
};

}  // namespace platform
