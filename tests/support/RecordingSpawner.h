/*
 * A ProgramSpawner test double: a test sets succeeds to choose the answer and reads starts
 * afterwards.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/ProgramSpawner.h"

namespace platform::test {

// Keeps every start it is asked for instead of starting anything.
class RecordingSpawner : public ProgramSpawner {
  public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
        std::filesystem::path workingFolder;
    };

    bool spawn(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingFolder) override {
        // Every call is recorded in call order, including those answered with false.
        starts.push_back({program, arguments, workingFolder});
        return succeeds;
    }

    std::vector<Start> starts;
    bool succeeds = true;
};

}  // namespace platform::test
