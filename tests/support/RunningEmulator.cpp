#include "RunningEmulator.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "device/EmulatorRuntime.h"
#include "device/SeqPacketSocket.h"

namespace testsupport {
namespace {

bool answers(const std::filesystem::path& socketPath) {
    return device::SeqPacketSocket::connect(socketPath).has_value();
}

}  // namespace

std::filesystem::path RunningEmulator::folder() {
    return device::EmulatorRuntime::folder();
}

RunningEmulator::RunningEmulator(std::string name, std::vector<std::string> extraArgs)
    : name_(std::move(name)), log_(folder() / (name_ + ".log")) {
    std::filesystem::remove(log_);
    std::vector<std::string> args{"run", "--name", name_, "--log", log_.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    process_ = std::make_unique<testsupport::ChildProcess>(STORMEMU_BINARY, args, folder());
    const auto socketPath = device::EmulatorRuntime::socketPath(name_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answers(socketPath)) {
        if (!process_->running() || std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("stormemu did not start: " + process_->standardError());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

RunningEmulator::~RunningEmulator() {
    stop();
}

void RunningEmulator::stop() {
    if (process_ && process_->running()) process_->stop(SIGTERM);
}

bool RunningEmulator::tell(const std::vector<std::string>& verb) const {
    std::vector<std::string> args = verb;
    args.insert(args.begin() + 1, {"--name", name_});
    return testsupport::runToEnd(STORMEMU_BINARY, args, folder()).exitCode == 0;
}

std::vector<std::string> RunningEmulator::featureReports() const {
    std::vector<std::string> reports;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) {
        const auto entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("dir", "") == "in" &&
            entry.value("kind", "") == "feature") {
            reports.push_back(entry.value("bytes", ""));
        }
    }
    return reports;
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
