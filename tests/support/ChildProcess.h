#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A program run as a child, its standard output and error kept in files.
class ChildProcess {
  public:
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& outputFolder);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Exit code, or 128 + signal; waits as long as it takes.
    int wait();
    // Sends the signal and waits for the exit.
    int stop(int signal);
    bool running();
    pid_t pid() const { return pid_; }
    std::string standardOutput() const;
    std::string standardError() const;
    // The first line the child prints on its standard output; nullopt when it ends, or the
    // limit passes, before it has printed one.
    std::optional<std::string> firstOutputLine(std::chrono::milliseconds limit);

  private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::filesystem::path out_;
    std::filesystem::path err_;
};

// Runs the program with the arguments to the end.
struct Finished {
    int exitCode;
    std::string out;
    std::string err;
};
Finished runToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::filesystem::path& outputFolder);

}  // namespace testsupport
