#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// One line of the report log an emulator writes with --log.
struct EmulatorLogEntry {
    // One JSON object whose fields below are text; a line read while it is written is not.
    bool wellFormed = false;
    std::string time;        // "2026-12-16T09:59:01.123456Z", UTC
    std::string direction;   // "in", "out"
    std::string attachment;  // "socket", "uhid"
    std::string kind;        // "feature", "input", ...
    std::string bytes;       // lowercase hex
    std::string note;        // why the device refused or ignored it; empty when it took it
};

// Reads an emulator's report log, one JSON object a line.
class EmulatorLog {
  public:
    // Every line, in order; none when the file cannot be read.
    static std::vector<EmulatorLogEntry> read(const std::filesystem::path& file);
    // The bytes of the well-formed lines of one direction and kind, in order.
    static std::vector<std::string> reports(const std::filesystem::path& file,
                                            std::string_view direction, std::string_view kind);
    // A line's time as microseconds since the epoch; nullopt when it is not one.
    static std::optional<std::int64_t> microseconds(std::string_view time);
};

}  // namespace testsupport
