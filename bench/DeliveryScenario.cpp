// How long an input report takes from the emulator sending it to a Rawtap client's handler:
// the emulator's log stamps each report it sends, the handler stamps its arrival, both on the
// same wall clock. Prints the median and the 99th percentile over many reports.
#include <signal.h>
#include <stdlib.h>
#include <time.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "EmulatorLog.h"
#include "PrivateEmulatorFolder.h"
#include "RunningEmulator.h"
#include "core/CommandReport.h"
#include "core/MemoryMap.h"
#include "device/EmulatorPort.h"
#include "device/EmulatorRuntime.h"
#include "platform/qt/WindowMessage.h"
#include "rawtap/Rawtap.h"

namespace {

// The number of read requests sent; each waits for its reply before the next is sent, so the
// handler sees exactly this many input messages when nothing is lost.
constexpr int Reports = 2000;

// The realtime (wall) clock rather than a steady one, because these stamps are subtracted from the
// emulator log's wall-clock stamps; for example, 5 s and 2500 ns become 5000002 µs.
std::int64_t nowMicros() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

// Stands in for the client's window: the Rawtap input messages arrive as events, and each arrival
// is stamped in order; any other event goes to QObject's normal handling.
class StampingWindow : public QObject {
  public:
    bool event(QEvent* event) override {
        const auto* message = platform::WindowMessage::from(event);
        if (message == nullptr || message->number() != RAWTAP_HID_INPUT_MESSAGE)
            return QObject::event(event);
        arrivals.push_back(nowMicros());
        return true;
    }
    std::vector<std::int64_t> arrivals;
};

// Keeps only well-formed outgoing input lines, in log order, so the i-th stamp belongs to the i-th
// report sent; a time that does not parse is stored as 0.
std::vector<std::int64_t> sendStamps(const std::filesystem::path& log) {
    std::vector<std::int64_t> stamps;
    for (const auto& entry : testsupport::EmulatorLog::read(log)) {
        if (entry.wellFormed && entry.direction == "out" && entry.kind == "input")
            stamps.push_back(testsupport::EmulatorLog::microseconds(entry.time).value_or(0));
    }
    return stamps;
}

double percentile(std::vector<std::int64_t> values, double fraction) {
    std::sort(values.begin(), values.end());
    return static_cast<double>(
        values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))]);
}

}  // namespace

int main(int argc, char** argv) {
    const testsupport::PrivateEmulatorFolder emulators("delivery");
    const std::string folder = emulators.string();
    QCoreApplication application(argc, argv);

    testsupport::RunningEmulator emulator(testsupport::RunningEmulator::Start{});
    const auto port = device::EmulatorPort::open(device::EmulatorRuntime::socketPath("keyboard"));
    if (!port) return 1;

    StampingWindow window;
    // Hands the window to the Rawtap client, so replies reach StampingWindow::event.
    InitDLL(&window);
    const auto read =
        stormcrest::core::CommandReport::read(stormcrest::core::MemoryMap::LightingStart).bytes;
    std::vector<std::int64_t> roundTrips;
    for (int i = 0; i < Reports; ++i) {
        const std::int64_t sent = nowMicros();
        port->sendFeatureReport(read);
        const std::size_t before = window.arrivals.size();
        // WaitForMoreEvents blocks until an event comes, so the loop does not spin; it ends once
        // exactly one new arrival has been stamped.
        while (window.arrivals.size() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The round trip includes the emulator's handling of the request as well as the delivery
        // back.
        roundTrips.push_back(window.arrivals.back() - sent);
    }
    emulator.stop(SIGTERM);

    const auto sends = sendStamps(emulator.logFile());
    // The pairing below is by position, so one lost or extra report would shift every difference;
    // unequal counts end the run instead.
    if (sends.size() != window.arrivals.size()) {
        std::fprintf(stderr, "log has %zu reports, handler saw %zu\n", sends.size(),
                     window.arrivals.size());
        return 1;
    }
    std::vector<std::int64_t> delivery;
    for (std::size_t i = 0; i < sends.size(); ++i)
        delivery.push_back(window.arrivals[i] - sends[i]);
    std::printf(
        "socket delivery, emulator send to handler: median %.0f us, p99 %.0f us (%d reports)\n",
        percentile(delivery, 0.5), percentile(delivery, 0.99), Reports);
    std::printf("read request to reply handler (round trip): median %.0f us, p99 %.0f us\n",
                percentile(roundTrips, 0.5), percentile(roundTrips, 0.99));
    return 0;
}
