// The processor time of `stormctl upload` and `stormctl readback` at the keyboard's own pace
// against the emulator: user plus system time of the stormctl process over its wall time, as a
// share of one core. Prints the median over the runs (first argument, default 3 each).
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "PrivateEmulatorFolder.h"
#include "RunningEmulator.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Usage {
    double cpuSeconds;
    double wallSeconds;

    double share() const { return wallSeconds > 0 ? cpuSeconds / wallSeconds : 0; }
};

double childrenCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The emulator is reaped only at the end, so the children's time grows by stormctl's alone.
bool measure(const std::vector<std::string>& args, const std::string& folder, Usage& usage) {
    const double cpuBefore = childrenCpuSeconds();
    const auto start = Clock::now();
    testsupport::ChildProcess stormctl(STORMCTL_BINARY, args, folder);
    const int code = stormctl.wait();
    usage.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    usage.cpuSeconds = childrenCpuSeconds() - cpuBefore;
    if (code != 0) std::fprintf(stderr, "stormctl failed: %s\n", stormctl.standardError().c_str());
    return code == 0;
}

Usage median(std::vector<Usage> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const Usage& a, const Usage& b) { return a.share() < b.share(); });
    return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const testsupport::PrivateEmulatorFolder emulators("transfer-cpu");
    const std::string folder = emulators.string();
    ::setenv("STORMCREST_MACHINE_HIVE", (folder + "/machine").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    ::setenv("STORMCREST_HID_BUSES", "emulator", 1);
    // Measured at the keyboard's own pace, whatever the environment asks for.
    ::unsetenv("STORMCTL_PACE");
    testsupport::RunningEmulator emulator(testsupport::RunningEmulator::Start{.log = false});
    const std::string store = folder + "/store.ZN3";
    const struct {
        const char* name;
        std::vector<std::string> args;
    } commands[] = {
        // A read-back first leaves a store file for the uploads to take their profile from.
        {"read-back", {"readback", "-o", store}},
        {"upload", {"upload", store, "--profile", "2"}},
    };
    for (const auto& command : commands) {
        std::vector<Usage> usages(static_cast<std::size_t>(runs));
        for (Usage& usage : usages) {
            if (!measure(command.args, folder, usage)) return 1;
        }
        const Usage middle = median(usages);
        std::printf("%s: %.1f%% of a core (%.2f s user+system over %.2f s), median of %d runs\n",
                    command.name, 100 * middle.share(), middle.cpuSeconds, middle.wallSeconds,
                    runs);
    }
    emulator.stop(SIGTERM);
    return 0;
}
