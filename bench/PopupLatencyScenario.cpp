// Presses media keys on a running emulator, with the pop-up program started in a private desktop
// session, and prints the time from each key's report to the pop-up on screen: from the
// emulator's log line for the report (written just before it is sent) to the MapNotify the X
// server sends for the pop-up's window. Each press waits until the previous pop-up has hidden.
// The first press is shown on its own: it loads the picture and makes the window.
#include <poll.h>
#include <signal.h>
#include <stdlib.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "DesktopSession.h"
#include "EmulatorLog.h"
#include "PrivateEmulatorFolder.h"
#include "RunningEmulator.h"
#include "ScenarioFolder.h"

namespace {

constexpr int Presses = 20;
constexpr auto PopupLimit = std::chrono::seconds(10);
const char* const Keys[] = {"playpause", "volup", "voldown", "next", "prev", "stop"};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::int64_t wallMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The X server's map and unmap notices for the screen's top-level windows.
class TopLevelWatch {
  public:
    TopLevelWatch() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~TopLevelWatch() { xcb_disconnect(connection_); }
    TopLevelWatch(const TopLevelWatch&) = delete;
    TopLevelWatch& operator=(const TopLevelWatch&) = delete;

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }

    // The wall time, in microseconds, at which a notice of the type arrived; nullopt when none
    // came within the limit.
    std::optional<std::int64_t> waitFor(std::uint8_t type, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const std::uint8_t got = event->response_type & 0x7F;
                std::free(event);
                if (got == type) return wallMicroseconds();
            }
            pollfd entry{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&entry, 1, 100);
        }
        return std::nullopt;
    }

  private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

// The time of the first input report the emulator logged after line `from`.
std::optional<std::int64_t> reportTime(const std::filesystem::path& log, std::size_t from,
                                       std::size_t& lines) {
    const auto entries = testsupport::EmulatorLog::read(log);
    lines = entries.size();
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (entries[i].wellFormed && entries[i].direction == "out" && entries[i].kind == "input")
            return testsupport::EmulatorLog::microseconds(entries[i].time);
    }
    return std::nullopt;
}

}  // namespace

int main() {
    const testsupport::PrivateEmulatorFolder emulators("popup");
    const std::string folder = emulators.string();
    bench::ScenarioFolder::keepSettingsIn(folder);
    const bench::DesktopSession session(emulators.path());
    TopLevelWatch watch;
    if (!watch.connected()) {
        std::fprintf(stderr, "no X server to watch: the pop-up's window cannot be seen\n");
        return 1;
    }
    // The report log gives each report's time; the emulator writes it before sending.
    testsupport::RunningEmulator emulator(testsupport::RunningEmulator::Start{.log = true});
    testsupport::ChildProcess popup(OSDPOP_BINARY, {}, folder);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Until the program has attached, a press shows nothing: press again until one shows.
    std::optional<std::int64_t> firstMapped;
    std::size_t lines = 0;
    std::optional<std::int64_t> firstReport;
    for (int attempt = 0; attempt < 20 && !firstMapped; ++attempt) {
        reportTime(emulator.logFile(), 0, lines);
        const std::size_t before = lines;
        emulator.tell({"media", "playpause"});
        firstMapped = watch.waitFor(XCB_MAP_NOTIFY, std::chrono::milliseconds(500));
        firstReport = reportTime(emulator.logFile(), before, lines);
    }
    if (!firstMapped || !firstReport) {
        std::fprintf(stderr, "the pop-up never showed:\n%s\n", popup.standardError().c_str());
        return 1;
    }
    const double firstMs = static_cast<double>(*firstMapped - *firstReport) / 1000.0;

    std::vector<double> latencies;
    for (int press = 0; press < Presses; ++press) {
        if (!watch.waitFor(XCB_UNMAP_NOTIFY, PopupLimit)) {
            std::fprintf(stderr, "press %d: the pop-up did not hide\n", press);
            return 1;
        }
        reportTime(emulator.logFile(), 0, lines);
        const std::size_t before = lines;
        const char* key = Keys[static_cast<std::size_t>(press) % std::size(Keys)];
        if (!emulator.tell({"media", key})) {
            std::fprintf(stderr, "press %d: the emulator refused media %s\n", press, key);
            return 1;
        }
        const auto mapped = watch.waitFor(XCB_MAP_NOTIFY, PopupLimit);
        const auto report = reportTime(emulator.logFile(), before, lines);
        if (!mapped || !report) {
            std::fprintf(stderr, "press %d (%s): no pop-up\n", press, key);
            return 1;
        }
        latencies.push_back(static_cast<double>(*mapped - *report) / 1000.0);
    }
    std::printf("%s; %d media key presses, each after the pop-up hid\n",
                session.description().c_str(), Presses);
    std::printf(
        "media key report to pop-up window mapped: median %.1f ms (min %.1f, max %.1f); "
        "first press %.1f ms\n",
        median(latencies), *std::min_element(latencies.begin(), latencies.end()),
        *std::max_element(latencies.begin(), latencies.end()), firstMs);
    popup.stop(SIGTERM);
    emulator.stop(SIGTERM);
    return 0;
}
