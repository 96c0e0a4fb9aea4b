// Starts the configuration program again and again against a running emulator, in a private
// desktop session, and prints the time from the start to its first shown window and to that
// window's first paint, and its resident memory once it has been idle for a while. Medians: these
// machines are shared and noisy.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "DesktopSession.h"
#include "PrivateEmulatorFolder.h"
#include "ProcStatus.h"
#include "RunningEmulator.h"
#include "ScenarioFolder.h"

// The spawned program gets this process's whole environment through this, so the setenv calls in
// main, including those of ScenarioFolder::keepSettingsIn, reach it.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// With 15 runs the medians below are each the eighth smallest value.
constexpr int Runs = 15;
constexpr auto IdleTime = std::chrono::seconds(3);

// Sorts a copy and takes the element at index size/2: of 15 values, index 7, the eighth smallest.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// pid stays -1 when the spawn failed; errorPipe is the read end of the child's standard error.
struct Start {
    pid_t pid = -1;
    int errorPipe = -1;
};

// posix_spawn does not search PATH, so args[0] must be a path to the program.
Start startProgram(const std::vector<std::string>& args) {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the program; the dup2 below gives it a copy as its
    // standard error, which stays open across the exec.
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    Start start;
    if (posix_spawn(&start.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        start.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    start.errorPipe = fds[0];
    return start;
}

// Reads the program's debug log and notes when each wanted line appears, in order; false when
// the program ends or falls silent first.
bool waitForLines(int fd, const std::vector<std::string>& wanted, Clock::time_point began,
                  std::vector<std::vector<double>>& times) {
    // Everything read so far is kept, so a wanted line split over two reads is found once its rest
    // arrives.
    std::string seen;
    std::size_t next = 0;
    // Each search starts after the previous match, so the milestones must appear in the order
    // given.
    std::size_t searchFrom = 0;
    char buffer[4096];
    while (next < wanted.size()) {
        pollfd entry{fd, POLLIN, 0};
        // Ten seconds without output counts as falling silent.
        if (::poll(&entry, 1, 10000) <= 0) return false;
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0) return false;
        // The time noted is that of the read which completed the line, so it can be later than the
        // moment the line was written.
        const auto now = Clock::now();
        seen.append(buffer, static_cast<std::size_t>(count));
        while (next < wanted.size()) {
            const auto found = seen.find(wanted[next], searchFrom);
            if (found == std::string::npos) break;
            // Adds one value per run to each milestone's series.
            times[next].push_back(std::chrono::duration<double, std::milli>(now - began).count());
            searchFrom = found + wanted[next].size();
            ++next;
        }
    }
    return true;
}

// Writes the machine hive's registry.ini under folder/machine, the path keepSettingsIn gives
// STORMCREST_MACHINE_HIVE; LANGUAGE_FOLDER comes from the build.
void writeMachineHive(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "machine");
    std::ofstream(folder / "machine" / "registry.ini")
        << "[SOFTWARE\\Stormcrest]\nAppPath=sz:" << LANGUAGE_FOLDER << "/\n"
        << "[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\nCommon "
           "Documents=sz:"
        << (folder / "docs").string() << "\n";
}

}  // namespace

int main() {
    const testsupport::PrivateEmulatorFolder emulators("startup");
    const std::string folder = emulators.string();
    bench::ScenarioFolder::keepSettingsIn(folder);
    ::setenv("STORMCREST_DEBUG", "1", 1);
    const bench::DesktopSession session(emulators.path());
    // The hive is written before any program of the suite starts, so each start reads it.
    writeMachineHive(folder);
    testsupport::RunningEmulator emulator(testsupport::RunningEmulator::Start{.log = false});

    // Both lines are searched in this order; labels below follow the same order.
    const std::vector<std::string> milestones{"main window shown", "main window painted"};
    std::vector<std::vector<double>> times(milestones.size());
    std::vector<double> rssMb;
    std::vector<double> pssMb;
    for (int run = 0; run < Runs; ++run) {
        const auto began = Clock::now();
        Start program = startProgram({STORMCREST_BINARY});
        // One failed spawn or a log that ends or stays silent ends the whole run with 1.
        if (program.pid < 0 || !waitForLines(program.errorPipe, milestones, began, times)) {
            std::fprintf(stderr, "run %d: the program showed no window\n", run);
            return 1;
        }
        std::this_thread::sleep_for(IdleTime);
        const std::string proc = "/proc/" + std::to_string(program.pid);
        // VmRSS in kB divided by 1024 gives MB; a missing line gives -1 kB, about -0.001 MB.
        rssMb.push_back(
            static_cast<double>(bench::ProcStatus::kilobytes(proc + "/status", "VmRSS:")) / 1024.0);
        // Pss shares each shared page among the processes that map it, unlike RSS.
        pssMb.push_back(
            static_cast<double>(bench::ProcStatus::kilobytes(proc + "/smaps_rollup", "Pss:")) /
            1024.0);
        // End it as a user would from a terminal.
        testsupport::runToEnd(STORMCREST_BINARY, {"/q"}, folder);
        // Reaping the ended program before the next start keeps it from lingering as a zombie.
        int status = 0;
        ::waitpid(program.pid, &status, 0);
        ::close(program.errorPipe);
    }
    std::printf("%s; %d starts against the emulator\n", session.description().c_str(), Runs);
    const char* labels[] = {"start to first shown window", "start to its first paint"};
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        const auto& values = times[i];
        std::printf("%s: median %.1f ms (min %.1f, max %.1f)\n", labels[i], median(values),
                    *std::min_element(values.begin(), values.end()),
                    *std::max_element(values.begin(), values.end()));
    }
    // IdleTime.count() is 3, the seconds waited before each reading.
    std::printf("resident memory after %lld s idle: median %.1f MB RSS, %.1f MB PSS\n",
                static_cast<long long>(IdleTime.count()), median(rssMb), median(pssMb));
    emulator.stop(SIGTERM);
    return 0;
}
