#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace testsupport {

// A stormemu child process with its own name and log, in the tests' runtime folder. Started, it
// answers on its socket.
class RunningEmulator {
  public:
    // How it is started: `stormemu run --name NAME ARGS`.
    struct Start {
        std::string name = "keyboard";
        std::vector<std::string> args{};
        // Its standard output and error, and its log; empty: the runtime folder.
        std::filesystem::path outputFolder{};
        // Whether it logs the reports, for featureReports. A benchmark's emulator keeps no log,
        // as writing one takes time from its answers.
        bool log = true;
    };

    RunningEmulator(std::string name, std::vector<std::string> extraArgs = {});
    // Throws when it does not answer within 20 seconds or ends first.
    explicit RunningEmulator(Start start);
    ~RunningEmulator();
    RunningEmulator(const RunningEmulator&) = delete;
    RunningEmulator& operator=(const RunningEmulator&) = delete;

    // Runs a verb ("unplug", "press-launch 0xA8", ...) against this emulator; true on success.
    bool tell(const std::vector<std::string>& verb) const;
    // The feature reports it received, as lowercase hex, in order.
    std::vector<std::string> featureReports() const;
    // Its memory and state as JSON, as `stormemu dump` prints them; empty when it cannot tell.
    std::string dump() const;
    // Its report log; empty when it keeps none.
    const std::filesystem::path& logFile() const { return log_; }
    void stop();
    // Sends the signal and gives its exit code, 128 + the signal when the signal ended it.
    int stop(int signal);
    pid_t pid() const { return process_->pid(); }
    std::string standardError() const { return process_->standardError(); }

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
