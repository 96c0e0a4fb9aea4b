/*
 * Starts a program with posix_spawn, its standard output and error sent to two new files in a
 * given folder, and follows its end through waitpid. The constructor fixes the file names and the
 * pid. wait, stop and running all keep the first status they reap in status_, so the child is
 * reaped once and later calls answer from that value. Output is read back from the files on
 * demand. That lets firstOutputLine poll for a line while the child runs, and lets runToEnd
 * combine a start, a wait and both reads.
 */
#include "ChildProcess.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "WaitUntil.h"

extern char** environ;

namespace testsupport {
namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int exitCodeOf(int status) {
    // A normal exit gives its own code; a death by signal gives 128 plus the signal, so SIGKILL
    // (9) reads 137 and SIGTERM (15) reads 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args,
                           const std::filesystem::path& outputFolder) {
    // Shared by every instance in the process, so each child gets its own pair of files:
    // child-0.out, child-1.out and so on.
    static std::atomic<int> counter{0};
    const std::string stem = "child-" + std::to_string(counter++);
    out_ = outputFolder / (stem + ".out");
    err_ = outputFolder / (stem + ".err");
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // posix_spawn takes non-const char pointers. These point into argv, which must outlive the
    // call, and the list must end with nullptr.
    for (auto& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int failed =
        posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
    if (running()) stop(SIGKILL);
}

int ChildProcess::wait() {
    if (status_ < 0) {
        int status = 0;
        // Waits again when a signal interrupts the wait.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = exitCodeOf(status);
    }
    return status_;
}

int ChildProcess::stop(int signal) {
    // Sends no signal once the status is known, because the pid has already been reaped by then.
    if (status_ < 0) ::kill(pid_, signal);
    return wait();
}

bool ChildProcess::running() {
    if (status_ >= 0) return false;
    int status = 0;
    // With WNOHANG the call returns at once; only a return equal to the pid means the child ended
    // and was reaped here.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = exitCodeOf(status);
    return status_ < 0;
}

std::string ChildProcess::standardOutput() const {
    return contentOf(out_);
}
std::string ChildProcess::standardError() const {
    return contentOf(err_);
}

std::optional<std::string> ChildProcess::firstOutputLine(std::chrono::milliseconds limit) {
    std::optional<std::string> line;
    waitUntil(
        [&] {
            const std::string out = standardOutput();
            if (const auto end = out.find('\n'); end != std::string::npos)
                line = out.substr(0, end);
            // The child's end also stops the wait, so a child that exits without printing a full
            // line gives nullopt before the limit.
            return line || !running();
        },
        limit, sleepBriefly);
    return line;
}

Finished runToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::filesystem::path& outputFolder) {
    ChildProcess child(program, args, outputFolder);
    const int code = child.wait();
    return {code, child.standardOutput(), child.standardError()};
}

}  // namespace testsupport
