/*
 * Makes an emulated keyboard look like a HID device node by speaking the emulator wire protocol
 * over SeqPacketSocket connections. open connects a control socket and accepts the emulator only
 * once describe returns a device. Feature reports then go out as numbered requests, and answers
 * are matched by that number. A second, subscribed connection for input is made lazily by inputFd,
 * and readInputReport reads it without blocking.
 */
#include "device/EmulatorPort.h"

#include <algorithm>
#include <chrono>

#include "device/ReportDescriptorParser.h"

namespace device {
namespace {

// A feature report is answered at once by a live emulator; this only bounds a hung one.
constexpr std::chrono::milliseconds AnswerTimeout{2000};

}  // namespace

// Sends Hello, then reads until a Device description arrives. A Removed packet means unplugged,
// and other packets are skipped. Each receive may wait up to AnswerTimeout, so every unrelated
// packet restarts the wait.
std::optional<wire::DeviceDescription> EmulatorPort::describe(SeqPacketSocket& socket) {
    if (!socket.send(wire::hello())) return std::nullopt;
    std::vector<std::uint8_t> packet;
    while (socket.receive(packet, AnswerTimeout) == SeqPacketSocket::Receive::Packet) {
        if (wire::typeOf(packet) == wire::PacketType::Removed) return std::nullopt;
        if (auto device = wire::decodeDevice(packet)) return device;
    }
    return std::nullopt;
}

std::unique_ptr<EmulatorPort> EmulatorPort::open(const std::filesystem::path& socketPath) {
    auto control = SeqPacketSocket::connect(socketPath);
    if (!control) return nullptr;
    auto device = describe(*control);
    if (!device) return nullptr;
    return std::unique_ptr<EmulatorPort>(
        new EmulatorPort(socketPath, std::move(*control), std::move(*device)));
}

// numberedReports_ is derived from device_, so device_ must be initialised first; the header
// declares device_ before it, which guarantees that order.
EmulatorPort::EmulatorPort(std::filesystem::path socketPath, SeqPacketSocket control,
                           wire::DeviceDescription device)
    : socketPath_(std::move(socketPath)),
      control_(std::move(control)),
      device_(std::move(device)),
      numberedReports_(ReportDescriptorParser::numbersReports(device_.reportDescriptor)) {}

std::optional<wire::FeatureRequest> EmulatorPort::awaitAnswer(wire::PacketType type,
                                                              std::uint32_t request) {
    std::vector<std::uint8_t> packet;
    // Packets of another type or with another request number, such as a late answer to an earlier
    // request, are dropped while waiting.
    while (control_.receive(packet, AnswerTimeout) == SeqPacketSocket::Receive::Packet) {
        if (wire::typeOf(packet) != type) continue;
        auto answer = type == wire::PacketType::SetFeatureDone ? wire::decodeSetFeatureDone(packet)
                                                               : wire::decodeFeatureData(packet);
        if (answer && answer->request == request) return answer;
    }
    return std::nullopt;
}

bool EmulatorPort::sendFeatureReport(std::span<const std::uint8_t> report) {
    // Each request gets a new number so that its answer can be told apart from others on the same
    // connection.
    const std::uint32_t request = nextRequest_++;
    if (!control_.send(wire::setFeature(request, report))) return false;
    const auto answer = awaitAnswer(wire::PacketType::SetFeatureDone, request);
    return answer && answer->ok;
}

bool EmulatorPort::getFeatureReport(std::span<std::uint8_t> report) {
    if (report.empty()) return false;
    const std::uint32_t request = nextRequest_++;
    // The first byte of the caller's buffer is sent as the report identifier, and the buffer size
    // as the length asked for.
    if (!control_.send(
            wire::getFeature(request, report[0], static_cast<std::uint16_t>(report.size())))) {
        return false;
    }
    const auto answer = awaitAnswer(wire::PacketType::FeatureData, request);
    if (!answer || !answer->ok) return false;
    // Zeroes the buffer, then copies what fits: a 3-byte answer into an 8-byte buffer leaves bytes
    // 3 to 7 zero, and a longer answer is cut to 8 bytes.
    std::fill(report.begin(), report.end(), std::uint8_t{0});
    std::copy_n(answer->report.begin(), std::min(answer->report.size(), report.size()),
                report.begin());
    return true;
}

std::optional<std::u16string> EmulatorPort::manufacturer() {
    return indexedString(1);
}

// Strings come from the description taken at open. Indexes 1 to 3 map to manufacturer, product and
// serial number; any other index gives nullopt.
std::optional<std::u16string> EmulatorPort::indexedString(int index) {
    switch (index) {
        case 1:
            return device_.manufacturer;
        case 2:
            return device_.product;
        case 3:
            return device_.serialNumber;
        default:
            return std::nullopt;
    }
}

int EmulatorPort::inputFd() const {
    // Connects on the first call only. After a failure, inputLost_ stops further attempts and -1
    // is returned from then on.
    if (!input_ && !inputLost_) {
        input_ = SeqPacketSocket::connect(socketPath_);
        // The answer to a Hello after the Subscribe proves the subscription is in place, so no
        // report sent after this call can be missed.
        if (!input_ || !input_->send(wire::subscribe()) || !describe(*input_)) {
            input_.reset();
            inputLost_ = true;
        }
    }
    return input_ ? input_->fd() : -1;
}

std::optional<std::vector<std::uint8_t>> EmulatorPort::readInputReport() {
    // An empty vector ends the input: it is returned for a lost or closed connection and for a
    // Removed packet. nullopt means nothing is waiting yet.
    if (inputFd() < 0) return std::vector<std::uint8_t>{};
    std::vector<std::uint8_t> packet;
    for (;;) {
        switch (input_->receive(packet, std::chrono::milliseconds{0})) {
            case SeqPacketSocket::Receive::NothingYet:
                return std::nullopt;
            case SeqPacketSocket::Receive::Closed:
                return std::vector<std::uint8_t>{};
            case SeqPacketSocket::Receive::Packet:
                break;
        }
        if (wire::typeOf(packet) == wire::PacketType::Removed) return std::vector<std::uint8_t>{};
        auto report = wire::decodeInput(packet);
        // Packets that are not well-formed Input are skipped, and the loop reads the next one.
        if (!report) continue;
        // When the descriptor numbers no reports, a zero byte is put in front: a report {4, 5} is
        // returned as {0, 4, 5}.
        if (!numberedReports_) report->insert(report->begin(), std::uint8_t{0});
        return report;
    }
}

}  // namespace device
