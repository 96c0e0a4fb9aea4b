// A real-time upload and read-back against the emulator: the total time against the protocol's
// own (115 writes 60 ms apart, 631 reads 80 ms apart), and how far the ticks stray from their
// intervals. Prints medians and the 99th percentile.
#include <signal.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "PrivateEmulatorFolder.h"
#include "RunningEmulator.h"
#include "core/ConfigurationMapper.h"
#include "core/TransferPhase.h"
#include "stormctl/TransferSession.h"

namespace {

using Clock = std::chrono::steady_clock;
using stormcrest::core::TransferPhase;

// Takes the sorted value at index floor(fraction × (n − 1)): for 10 values and 0.5, index 4, the
// fifth smallest; an empty list gives 0.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

struct Phase {
    const char* name;
    TransferPhase phase;
    double intervalMs;
    // The protocol's own duration in seconds: its write or read count times its interval.
    double protocolSeconds;
};

// n ticks give n − 1 gaps, each compared with the phase's interval as an absolute difference.
void report(const Phase& phase, double totalSeconds, const std::vector<Clock::time_point>& ticks) {
    std::vector<double> deviations;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const double gap =
            std::chrono::duration<double, std::milli>(ticks[i] - ticks[i - 1]).count();
        deviations.push_back(std::abs(gap - phase.intervalMs));
    }
    // The signed share: an upload of 7.0 s against 6.9 s prints +1.45%.
    std::printf(
        "%s: %.2f s against the protocol's %.2f s (%+.2f%%); tick deviation median %.2f ms, p99 "
        "%.2f ms "
        "over %zu ticks\n",
        phase.name, totalSeconds, phase.protocolSeconds,
        100.0 * (totalSeconds - phase.protocolSeconds) / phase.protocolSeconds,
        percentile(deviations, 0.5), percentile(deviations, 0.99), ticks.size());
}

}  // namespace

int main(int argc, char** argv) {
    const testsupport::PrivateEmulatorFolder emulators("transfer");
    const std::string folder = emulators.string();
    ::setenv("STORMCREST_MACHINE_HIVE", (folder + "/machine").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    // Measured at the keyboard's own pace, whatever the environment asks for.
    ::unsetenv("STORMCTL_PACE");
    QCoreApplication application(argc, argv);
    testsupport::RunningEmulator emulator(testsupport::RunningEmulator::Start{.log = false});

    // 115 × 0.060 gives 6.90 s for the upload; 631 × 0.080 gives 50.48 s for the read-back.
    const Phase phases[] = {{"upload (key area)", TransferPhase::WritingKeys, 60, 115 * 0.060},
                            {"read-back (key area)", TransferPhase::ReadingKeys, 80, 631 * 0.080}};
    // Takes the session's progress text; it is never printed.
    std::ostringstream progress;
    for (const Phase& phase : phases) {
        // Each phase gets its own session, connected anew, with a 120 s deadline.
        stormctl::TransferSession session(progress,
                                          stormctl::CommandDeadline(std::chrono::seconds(120)));
        // connect returns a fault text; an empty one means it connected.
        if (!session.connect().empty()) return 1;
        std::vector<Clock::time_point> ticks;
        auto& timers = session.timerDriver();
        // Only ticks while the transfer is in the measured phase are kept, so the ticks of other
        // phases of the same session are left out.
        timers.setObserver([&] {
            if (timers.transfer().phase() == phase.phase) ticks.push_back(Clock::now());
        });
        const auto start = Clock::now();
        const std::string fault =
            phase.phase == TransferPhase::WritingKeys
                ? session.upload(
                      stormcrest::core::ConfigurationMapper::profileImage(session.model(), 0), 0)
                : session.readBack();
        if (!fault.empty()) {
            std::fprintf(stderr, "%s: %s\n", phase.name, fault.c_str());
            return 1;
        }
        // The last tick finds nothing left to send; the one before it sent the last report.
        if (ticks.size() < 2) return 1;
        // The total runs from the start to the tick that sent the last report, not to the final
        // empty tick.
        report(phase, std::chrono::duration<double>(ticks[ticks.size() - 2] - start).count(),
               ticks);
    }
    emulator.stop(SIGTERM);
    return 0;
}
