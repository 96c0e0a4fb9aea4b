#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace testsupport {

// A stormemu child process with its own name and log, in the tests' runtime folder.
class RunningEmulator {
  public:
    RunningEmulator(std::string name, std::vector<std::string> extraArgs = {});
    ~RunningEmulator();

    // Runs a verb ("unplug", "press-launch 0xA8", ...) against this emulator; true on success.
    bool tell(const std::vector<std::string>& verb) const;
    // The feature reports it received, as lowercase hex, in order.
    std::vector<std::string> featureReports() const;
    void stop();

    static std::filesystem::path folder();
    // A report descriptor file made of the given collections' bytes.
    static std::filesystem::path descriptorFile(const std::string& name,
                                                const std::vector<std::uint8_t>& bytes);

  private:
    std::string name_;
    std::filesystem::path log_;
    std::unique_ptr<testsupport::ChildProcess> process_;
};

}  // namespace testsupport
