// Starts the tray companion and the pop-up program against a running emulator, in a private
// desktop session, leaves them alone and prints what each cost over a measured window: its CPU
// time (user + system, from /proc/PID/stat) over the window's wall time, and its resident
// memory at the end. Both run at once: neither talks to the other, and the window is long.
// Usage: idle_cost_scenario [SECONDS]   (the window; 60 when not given)
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "DesktopSession.h"
#include "PrivateEmulatorFolder.h"
#include "ProcStatus.h"
#include "RunningEmulator.h"
#include "ScenarioFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
// Past the programs' start: their first attach and window set-up are not idle.
constexpr auto SettleTime = std::chrono::seconds(5);

// Clock ticks spent in user and system mode; -1 when the process is gone.
long long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold spaces: fields are counted after its closing one.
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return -1;
    std::istringstream fields(stat.substr(nameEnd + 2));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    // Fields 14 and 15 of the line; the state (field 3) is the first after the name.
    if (values.size() < 13) return -1;
    return std::stoll(values[11]) + std::stoll(values[12]);
}

struct Measured {
    const char* name;
    std::unique_ptr<testsupport::ChildProcess> process;
    long long ticksAtStart = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: idle_cost_scenario [SECONDS]\n");
        return 2;
    }
    const testsupport::PrivateEmulatorFolder emulators("idle");
    const std::string folder = emulators.string();
    bench::ScenarioFolder::keepSettingsIn(folder);
    const bench::DesktopSession session(emulators.path());
    testsupport::RunningEmulator emulator(testsupport::RunningEmulator::Start{.log = false});

    std::vector<Measured> programs;
    programs.push_back({"traywatch", std::make_unique<testsupport::ChildProcess>(
                                         TRAYWATCH_BINARY, std::vector<std::string>{}, folder)});
    programs.push_back({"osdpop", std::make_unique<testsupport::ChildProcess>(
                                      OSDPOP_BINARY, std::vector<std::string>{}, folder)});
    std::this_thread::sleep_for(SettleTime);

    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    const auto began = Clock::now();
    for (auto& program : programs) program.ticksAtStart = cpuTicks(program.process->pid());
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();

    std::printf("%s; keyboard attached (emulator); %d s window after %lld s settling\n",
                session.description().c_str(), seconds, static_cast<long long>(SettleTime.count()));
    int result = 0;
    for (auto& program : programs) {
        const pid_t pid = program.process->pid();
        const long long ticks = cpuTicks(pid);
        const long rssKb =
            bench::ProcStatus::kilobytes("/proc/" + std::to_string(pid) + "/status", "VmRSS:");
        if (ticks < 0 || program.ticksAtStart < 0 || rssKb < 0) {
            std::fprintf(stderr, "%s ended during the window:\n%s\n", program.name,
                         program.process->standardError().c_str());
            result = 1;
            continue;
        }
        const double cpuSeconds =
            static_cast<double>(ticks - program.ticksAtStart) / static_cast<double>(ticksPerSecond);
        std::printf(
            "%s idle: %.3f%% of one core (%.2f s CPU in %.1f s; tick %.0f ms), "
            "%.1f MB resident at the end\n",
            program.name, 100.0 * cpuSeconds / wall, cpuSeconds, wall,
            1000.0 / static_cast<double>(ticksPerSecond), static_cast<double>(rssKb) / 1024.0);
        program.process->stop(SIGTERM);
    }
    emulator.stop(SIGTERM);
    return result;
}
