#include "ProbeScenario.h"

#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "CollectionTableCheck.h"
#include "EmulatorLogFile.h"
#include "EventWait.h"
#include "KernelUeventWatch.h"
#include "LatencyStats.h"
#include "core/Messages.h"
#include "hidlink/Hidlink.h"
#include "rawtap/Rawtap.h"
#include "shared/BuildSettings.h"

namespace vmtest {
namespace {

using namespace std::chrono_literals;

// Bounds for a VM that went wrong; no check depends on how fast anything is.
constexpr auto InputLimit = 10s;
constexpr auto PresenceLimit = 15s;
constexpr auto QuietPeriod = 3s;

constexpr std::uint16_t VendorPage = 0xFF00;
constexpr std::uint16_t WriteUsage = 0xFF00;
constexpr std::uint16_t ReadUsage = 0x0002;
constexpr std::uint16_t ConsumerPage = 0x000C;
constexpr std::uint16_t EventUsage = 0x0003;

const ProbeScenario::Report FirstWrite = {3, 0x00, 0x10, 0x11, 0x22, 0x33, 0x44, 0x55};
const ProbeScenario::Report SecondWrite = {3, 0x05, 0x10, 0x66, 0x77, 0x88, 0x99, 0xAA};
const ProbeScenario::Report FirstRead = {4, 0x00, 0x10, 0, 0, 0, 0, 0};
const ProbeScenario::Report SecondRead = {4, 0x05, 0x10, 0, 0, 0, 0, 0};
const ProbeScenario::Report FirstReply = {4, 0x00, 0x10, 0x11, 0x22, 0x33, 0x44, 0x55};
const ProbeScenario::Report SecondReply = {4, 0x05, 0x10, 0x66, 0x77, 0x88, 0x99, 0xAA};
const ProbeScenario::Report StatusQuery = {4, 0xFF, 0xFF, 0, 0, 0, 0, 0};

std::string hexBytes(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += (i == 0 ? "" : " ") + std::string(digits);
    }
    return text;
}

std::string describe(const ReceivedInput& input) {
    char source[64];
    std::snprintf(source, sizeof source, "%04X:%04X on %04X/%04X", input.source.vendorId,
                  input.source.productId, input.source.usagePage, input.source.usage);
    return std::string(source) + " bytes " + hexBytes(input.bytes.bytes, 16);
}

bool carries(const ReceivedInput& input, const ProbeScenario::Report& expected) {
    const auto* bytes = input.bytes.bytes;
    return std::equal(expected.begin(), expected.end(), bytes) &&
           std::equal(bytes, bytes + 8, bytes + 8);  // bytes 8..15 repeat 0..7
}

}  // namespace

ProbeScenario::ProbeScenario(ProbeOptions options, ProbeVerdict& verdict)
    : options_(std::move(options)), verdict_(verdict), verb_(options_.emulator) {}

void ProbeScenario::run() {
    const auto node = CollectionTableCheck(verdict_).run();
    if (!node) return;
    nodePath_ = *node;
    if (!startLibraries()) return;
    checkWritesAndReads();
    checkStatusQuery(1, "status-query-reply");
    checkLaunchKey();
    checkMediaKeyNotWatched();
    checkProfileNotice();
    benchDelivery();
    checkUnplug();
    checkReplug();
    checkEmulatorLog();
    reportWithoutUdevd();
}

bool ProbeScenario::startLibraries() {
    InitDriver(&client_, messages::HidlinkClientMessage, shared::KeyboardVendorId,
               shared::KeyboardProductId, VendorPage, WriteUsage);
    const bool present = awaitPresence(messages::DevicePresentMessage, PresenceLimit);
    verdict_.check(present, "hidlink-device-present",
                   "no DevicePresentMessage after InitDriver (" +
                       std::to_string(client_.presence().size()) + " presence messages)");
    const bool watching = InitDLL(&client_) == &client_;
    verdict_.check(watching, "rawtap-init", "InitDLL did not return the client window");
    return present && watching;
}

void ProbeScenario::checkWritesAndReads() {
    const std::size_t first = client_.inputs().size();  // writes must not answer with input
    send(VendorPage, WriteUsage, FirstWrite);
    send(VendorPage, WriteUsage, SecondWrite);
    send(VendorPage, ReadUsage, FirstRead);
    expectInput(first, VendorPage, ReadUsage, FirstReply, "read-reply-via-rawtap");
    send(VendorPage, ReadUsage, SecondRead);
    expectInput(first + 1, VendorPage, ReadUsage, SecondReply, "second-read-reply-via-rawtap");
}

void ProbeScenario::checkStatusQuery(std::uint8_t profile, std::string_view name) {
    const std::size_t index = client_.inputs().size();
    send(VendorPage, ReadUsage, StatusQuery);
    expectInput(index, VendorPage, ReadUsage, {4, 0xFF, 0xFF, 0, 0, profile, 0, 0}, name);
}

void ProbeScenario::checkLaunchKey() {
    const std::size_t index = client_.inputs().size();
    if (!verb({"press-launch", "0xA8"}, "verb-press-launch")) return;
    expectInput(index, ConsumerPage, EventUsage, {2, 0, 0, 0xA8, 0, 0, 0, 0},
                "launch-key-press-via-rawtap");
    expectInput(index + 1, ConsumerPage, EventUsage, {2, 0, 0, 0, 0, 0, 0, 0},
                "launch-key-release-via-rawtap");
}

void ProbeScenario::checkMediaKeyNotWatched() {
    // Media keys (0x0C/1) are not Rawtap's: the launch key pressed after them must come first.
    const std::size_t index = client_.inputs().size();
    if (!verb({"media", "playpause"}, "verb-media")) return;
    if (!verb({"press-launch", "0xA9"}, "verb-press-launch-after-media")) return;
    expectInput(index, ConsumerPage, EventUsage, {2, 0, 0, 0xA9, 0, 0, 0, 0},
                "media-report-not-delivered");
    expectInput(index + 1, ConsumerPage, EventUsage, {2, 0, 0, 0, 0, 0, 0, 0},
                "launch-key-release-after-media");
}

void ProbeScenario::checkProfileNotice() {
    const std::size_t index = client_.inputs().size();
    if (!verb({"profile", "3"}, "verb-profile")) return;
    expectInput(index, ConsumerPage, EventUsage, {2, 0, 4, 0, 0, 0, 0, 0},
                "profile-notice-via-rawtap");
    checkStatusQuery(3, "status-query-after-profile");
}

void ProbeScenario::benchDelivery() {
    DeliveryBench bench(client_, nodePath_);
    benchReplies_ = bench.run(options_.benchReads);
    sent_.insert(sent_.end(), bench.sent().begin(), bench.sent().end());
    bool inOrder = benchReplies_.size() == options_.benchReads;
    for (std::size_t i = 0; inOrder && i < benchReplies_.size(); ++i) {
        inOrder = benchReplies_[i].address == DeliveryBench::FirstAddress + i;
    }
    verdict_.check(inOrder, "bench-reads-answered-once-in-order",
                   std::to_string(benchReplies_.size()) + " replies to " +
                       std::to_string(options_.benchReads) + " reads; " + bench.problem());
}

void ProbeScenario::checkUnplug() {
    KernelUeventWatch kernelEvents;  // made before the unplug, so it cannot miss the event
    verdict_.info(std::string("udevd running: ") +
                  (std::filesystem::exists("/run/udev/control") ? "yes" : "no"));
    client_.clear();
    if (!verb({"unplug"}, "verb-unplug")) return;
    verdict_.check(awaitPresence(messages::DeviceAbsentMessage, PresenceLimit),
                   "hidlink-device-absent-after-unplug",
                   "no DeviceAbsentMessage within 15 s of the unplug");
    verdict_.check(kernelEvents.waitFor("remove", nodePath_, InputLimit),
                   "kernel-uevent-remove-seen",
                   "a libudev monitor on the \"kernel\" source saw no removal of " + nodePath_);
}

void ProbeScenario::checkReplug() {
    client_.clear();
    if (!verb({"plug"}, "verb-plug")) return;
    if (!verdict_.check(awaitPresence(messages::DevicePresentMessage, PresenceLimit),
                        "hidlink-device-present-after-plug",
                        "no DevicePresentMessage within 15 s of the plug")) {
        return;
    }
    // Memory outlives the unplug; Rawtap must have found the new node on its own.
    send(VendorPage, ReadUsage, FirstRead);
    expectInput(0, VendorPage, ReadUsage, FirstReply, "read-reply-after-replug");
}

void ProbeScenario::checkEmulatorLog() {
    std::string why;
    const auto log = EmulatorLogFile::read(options_.log, why);
    if (!verdict_.check(log.has_value(), "emulator-log-readable", why)) return;
    std::vector<std::string> received;
    bool refused = false;
    for (const auto& entry : *log) {
        if (entry.direction != "in" || entry.attachment != "uhid" || entry.kind != "feature")
            continue;
        received.push_back(entry.bytes);
        refused = refused || !entry.note.empty();
    }
    std::size_t same = 0;
    while (same < received.size() && same < sent_.size() &&
           received[same] == EmulatorLogFile::hex(sent_[same])) {
        ++same;
    }
    verdict_.check(same == sent_.size() && same == received.size(), "emulator-log-feature-bytes",
                   "the log holds " + std::to_string(received.size()) + " feature reports, " +
                       std::to_string(sent_.size()) + " were sent; the first " +
                       std::to_string(same) + " match");
    verdict_.check(!refused, "emulator-log-features-accepted", "a feature report has a note");

    const LatencyStats stats(DeliveryBench::latencies(benchReplies_, *log));
    verdict_.check(!stats.empty() && stats.size() == benchReplies_.size(), "bench-replies-logged",
                   std::to_string(stats.size()) + " of " + std::to_string(benchReplies_.size()) +
                       " bench replies found in the log as sent on uhid");
    std::printf("VM-BENCH hidraw-delivery median_us=%lld p99_us=%lld samples=%zu\n",
                static_cast<long long>(stats.percentile(50)),
                static_cast<long long>(stats.percentile(99)), stats.size());
    std::fflush(stdout);
}

void ProbeScenario::reportWithoutUdevd() {
    // Not a check: shows what hot-plug looks like where no udevd runs.
    QProcess::execute("udevadm", {"control", "--exit"});
    KernelUeventWatch kernelEvents;
    client_.clear();
    if (!verb({"unplug"}, "verb-unplug-without-udevd")) return;
    const bool kernelSaw = kernelEvents.waitFor("remove", nodePath_, InputLimit);
    const bool absent = awaitPresence(messages::DeviceAbsentMessage, QuietPeriod);
    verdict_.info(std::string("without udevd, unplug: Hidlink's monitor (udev source) posted ") +
                  (absent ? "DeviceAbsentMessage" : "nothing") + "; a kernel-source monitor " +
                  (kernelSaw ? "saw" : "did not see") + " the remove event");
}

void ProbeScenario::send(std::uint16_t usagePage, std::uint16_t usage, const Report& report) {
    SetKbdFeatures(usagePage, usage, report.data());
    sent_.push_back(report);
}

bool ProbeScenario::expectInput(std::size_t index, std::uint16_t usagePage, std::uint16_t usage,
                                const Report& bytes, std::string_view name) {
    const auto arrived = [&] { return client_.inputs().size() > index; };
    if (!EventWait::until(arrived, InputLimit)) {
        verdict_.fail(name, "no input report reached the Rawtap client within 10 s");
        return false;
    }
    const ReceivedInput& input = client_.inputs()[index];
    const bool ok = input.source.vendorId == shared::KeyboardVendorId &&
                    input.source.productId == shared::KeyboardProductId &&
                    input.source.usagePage == usagePage && input.source.usage == usage &&
                    carries(input, bytes);
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "%04X/%04X", usagePage, usage);
    return verdict_.check(ok, name,
                          "got " + describe(input) + "; expected " + wanted + " bytes " +
                              hexBytes(bytes.data(), bytes.size()));
}

bool ProbeScenario::awaitPresence(std::uint32_t message, std::chrono::milliseconds limit) {
    return EventWait::until(
        [&] { return std::ranges::find(client_.presence(), message) != client_.presence().end(); },
        limit);
}

bool ProbeScenario::verb(const QStringList& arguments, std::string_view name) {
    const auto result = verb_.run(arguments);
    if (!result.ok)
        verdict_.fail(name, "stormemu " + arguments.join(' ').toStdString() + ": " +
                                result.output.toStdString());
    return result.ok;
}

}  // namespace vmtest
