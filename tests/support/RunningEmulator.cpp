/*
 * Starts the stormemu binary as a child process and waits until a connection to its named socket
 * can be made. After that, verbs and dumps each run stormemu again with the same name, and stop
 * sends a signal to the child. The log path chosen at start is the one featureReports reads later.
 */
#include "RunningEmulator.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <stdexcept>

#include "EmulatorLog.h"
#include "WaitUntil.h"
#include "device/EmulatorRuntime.h"
#include "device/SeqPacketSocket.h"

namespace testsupport {
namespace {

// Answering means a connection to the socket could be made; the connection object is dropped at
// once.
bool answers(const std::filesystem::path& socketPath) {
    return device::SeqPacketSocket::connect(socketPath).has_value();
}

}  // namespace

std::filesystem::path RunningEmulator::folder() {
    return device::EmulatorRuntime::folder();
}

RunningEmulator::RunningEmulator(std::string name, std::vector<std::string> extraArgs)
    : RunningEmulator(Start{std::move(name), std::move(extraArgs), {}, true}) {}

RunningEmulator::RunningEmulator(Start start) : name_(std::move(start.name)) {
    const auto output = start.outputFolder.empty() ? folder() : start.outputFolder;
    std::vector<std::string> args{"run", "--name", name_};
    if (start.log) {
        log_ = output / (name_ + ".log");
        // An old log of the same name is removed so featureReports sees only this run's reports.
        std::filesystem::remove(log_);
        args.insert(args.end(), {"--log", log_.string()});
    }
    args.insert(args.end(), start.args.begin(), start.args.end());
    process_ = std::make_unique<testsupport::ChildProcess>(STORMEMU_BINARY, args, output);
    const auto socketPath = device::EmulatorRuntime::socketPath(name_);
    bool answered = false;
    // The wait also ends when the child exits, so a failed start throws right after the exit
    // rather than after 20 seconds.
    waitUntil(
        [&] {
            answered = answers(socketPath);
            return answered || !process_->running();
        },
        std::chrono::seconds(20), sleepBriefly);
    if (!answered) throw std::runtime_error("stormemu did not start: " + process_->standardError());
}

RunningEmulator::~RunningEmulator() {
    stop();
}

// Signals only a child that is still running, so the destructor does nothing after stop(int) has
// ended it.
void RunningEmulator::stop() {
    if (process_ && process_->running()) process_->stop(SIGTERM);
}

int RunningEmulator::stop(int signal) {
    return process_->stop(signal);
}

bool RunningEmulator::tell(const std::vector<std::string>& verb) const {
    std::vector<std::string> args = verb;
    // The verb must hold at least one word: {"press-launch", "0xA6"} becomes {"press-launch",
    // "--name", NAME, "0xA6"}.
    args.insert(args.begin() + 1, {"--name", name_});
    return testsupport::runToEnd(STORMEMU_BINARY, args, folder()).exitCode == 0;
}

std::string RunningEmulator::dump() const {
    const Finished dumped =
        testsupport::runToEnd(STORMEMU_BINARY, {"dump", "--name", name_}, folder());
    // A failed dump gives an empty string, never partial output.
    return dumped.exitCode == 0 ? dumped.out : std::string();
}

std::vector<std::string> RunningEmulator::featureReports() const {
    return EmulatorLog::reports(log_, "in", "feature");
}

std::filesystem::path RunningEmulator::descriptorFile(const std::string& name,
                                                      const std::vector<std::uint8_t>& bytes) {
    const auto path = folder() / (name + ".desc");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace testsupport
