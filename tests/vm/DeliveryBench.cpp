#include "DeliveryBench.h"

#include <chrono>
#include <thread>

#include "EventWait.h"
#include "device/HidrawBus.h"

namespace vmtest {
namespace {

using namespace std::chrono_literals;

constexpr auto ReplyLimit = 10s;  // a lost reply, not a slow one
constexpr auto BenchLimit = 240s;

std::vector<std::uint8_t> readCommand(std::uint16_t address) {
    return {4,
            static_cast<std::uint8_t>(address & 0xFF),
            static_cast<std::uint8_t>(address >> 8),
            0,
            0,
            0,
            0,
            0};
}

}  // namespace

DeliveryBench::DeliveryBench(ClientWindow& client, std::string nodePath)
    : client_(client), nodePath_(std::move(nodePath)) {}

std::vector<DeliveryBench::Reply> DeliveryBench::run(std::size_t count) {
    client_.setInputHook([this, count](const ReceivedInput& input) { onInput(input, count); });
    std::thread requester([this, count] { request(count); });
    EventWait::until([this] { return finished_.load(); }, BenchLimit);
    requester.join();
    client_.setInputHook({});
    std::lock_guard lock(mutex_);
    return replies_;
}

void DeliveryBench::onInput(const ReceivedInput& input, std::size_t count) {
    const auto& bytes = input.bytes.bytes;
    if (input.source.usagePage != 0xFF00 || input.source.usage != 2 || bytes[0] != 4) return;
    const auto address = static_cast<std::uint16_t>(bytes[1] | bytes[2] << 8);
    if (address < FirstAddress || address >= FirstAddress + count) return;
    {
        std::lock_guard lock(mutex_);
        replies_.push_back({address, input.handledAtUs});
    }
    replied_.notify_one();
}

void DeliveryBench::request(std::size_t count) {
    device::HidrawBus bus;
    const auto port = bus.open(nodePath_);
    if (!port) problem_ = "cannot open " + nodePath_;
    for (std::size_t i = 0; port && i < count; ++i) {
        const auto command = readCommand(static_cast<std::uint16_t>(FirstAddress + i));
        sent_.push_back(command);
        if (!port->sendFeatureReport(command)) {
            problem_ = "read " + std::to_string(i) + " could not be sent";
            break;
        }
        if (!waitForReply(i)) {
            problem_ = "read " + std::to_string(i) + " got no reply within 10 s";
            break;
        }
    }
    finished_.store(true);
}

bool DeliveryBench::waitForReply(std::size_t index) {
    std::unique_lock lock(mutex_);
    return replied_.wait_for(lock, ReplyLimit, [&] { return replies_.size() > index; });
}

std::vector<std::int64_t> DeliveryBench::latencies(const std::vector<Reply>& replies,
                                                   const std::vector<EmulatorLogEntry>& log) {
    std::vector<std::int64_t> micros;
    for (const Reply& reply : replies) {
        const std::string prefix =
            EmulatorLogFile::hex({4, static_cast<std::uint8_t>(reply.address & 0xFF),
                                  static_cast<std::uint8_t>(reply.address >> 8)});
        for (const EmulatorLogEntry& entry : log) {
            if (entry.direction == "out" && entry.attachment == "uhid" && entry.kind == "input" &&
                entry.bytes.starts_with(prefix)) {
                micros.push_back(reply.handledAtUs - entry.timeUs);
                break;
            }
        }
    }
    return micros;
}

}  // namespace vmtest
