#include "stormemu/Emulator.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "device/EmulatorRuntime.h"
#include "stormemu/ControlCommand.h"

namespace stormemu {
namespace {

namespace wire = device::wire;
using namespace std::chrono_literals;

constexpr auto IdleBeforeSave = 100ms;  // save once traffic pauses...
constexpr auto LongestUnsaved = 1s;     // ...or at the latest this long after a write
// What an answer held back costs beside its packet: its place in the queue and what sends it.
constexpr std::size_t HeldAnswerCost = 128;

std::u16string widen(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string narrow(std::u16string_view text) {
    return {text.begin(), text.end()};  // our own ASCII strings
}

}  // namespace

Emulator::Emulator(EmulatorOptions options)
    : options_(std::move(options)), model_(options_.faults) {
    description_ = {options_.vendorId,
                    options_.productId,
                    Version,
                    options_.descriptor,
                    std::u16string(Manufacturer),
                    std::u16string(Product),
                    u"EMU-" + widen(options_.name)};
    if (options_.logFile) log_ = ReportLog(*options_.logFile);
    if (options_.memoryFile) {
        memoryFile_.emplace(*options_.memoryFile);
        std::cerr << "stormemu: " << memoryFile_->loadInto(model_) << '\n';
    }
    if (options_.startUnplugged) model_.unplug();
    announcedPlugged_ = model_.plugged();
    openAttachments();
}

void Emulator::openAttachments() {
    if (!options_.uhid && !options_.socket) {
        throw std::runtime_error("nothing to attach: --no-socket needs --uhid");
    }
    if (options_.uhid) {
        uhid_ = std::make_unique<UhidDevice>();
        if (model_.plugged())
            uhid_->create(description_, narrow(Manufacturer) + " " + narrow(Product));
        std::cerr << "stormemu: uhid device attached\n";
    }
    if (options_.socket) {
        socket_ =
            std::make_unique<SocketServer>(device::EmulatorRuntime::socketPath(options_.name));
        std::cerr << "stormemu: listening on " << socket_->path().string() << '\n';
    }
}

bool Emulator::run(int stopFd) {
    const auto onPacket = [this](ClientId client, std::span<const std::uint8_t> packet) {
        this->onPacket(client, packet);
    };
    for (;;) {
        std::vector<pollfd> fds{{stopFd, POLLIN, 0}};
        if (uhid_) fds.push_back({uhid_->fd(), POLLIN, 0});
        if (socket_) socket_->addPollFds(fds);
        const int ready = ::poll(fds.data(), fds.size(), pollTimeout(Clock::now()));
        if (ready < 0 && errno != EINTR)
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        if (ready > 0 && fds[0].revents != 0) {
            std::array<char, 128>
                consumed{};  // a signalfd hands over the signal, else it stays pending
            [[maybe_unused]] const auto ignored = ::read(stopFd, consumed.data(), consumed.size());
            break;
        }
        const std::size_t first = uhid_ ? 2 : 1;
        if (uhid_ && fds[1].revents != 0) drainUhid();
        if (socket_ && ready > 0) socket_->handle(std::span(fds).subspan(first), onPacket);
        const auto now = Clock::now();
        replies_.runDue(now);
        saveMemory(ready == 0, now);
    }
    saveMemory(true, Clock::now());
    return !unsavedSince_;
}

int Emulator::pollTimeout(Clock::time_point now) const {
    std::optional<Clock::time_point> wake = replies_.nextDue();
    if (unsavedSince_) {
        const auto save = std::min(now + IdleBeforeSave, *unsavedSince_ + LongestUnsaved);
        wake = wake ? std::min(*wake, save) : save;
    }
    if (!wake) return -1;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*wake - now);
    return static_cast<int>(std::max<long long>(wait.count(), 0));
}

void Emulator::onPacket(ClientId client, std::span<const std::uint8_t> packet) {
    switch (wire::typeOf(packet).value_or(wire::PacketType::Device)) {
        case wire::PacketType::Hello:
            socket_->send(client, model_.plugged() ? wire::device(description_) : wire::removed());
            return;
        case wire::PacketType::Subscribe:
            socket_->subscribe(client);
            return;
        case wire::PacketType::SetFeature:
            onSetFeature(client, packet);
            return;
        case wire::PacketType::GetFeature:
            onGetFeature(client, packet);
            return;
        case wire::PacketType::Control:
            onControl(client, packet);
            return;
        default:
            ignore("socket", packet, "not a packet a client sends");
    }
}

void Emulator::onSetFeature(ClientId client, std::span<const std::uint8_t> packet) {
    const auto request = wire::decodeSetFeature(packet);
    if (!request) return ignore("socket", packet, "malformed SetFeature packet");
    const bool wasPlugged = model_.plugged();
    const LightState lightBefore = model_.light();
    const Outcome outcome = model_.setFeature(request->report);
    log_.record("in", "socket", "feature", request->report, outcome.text);
    noteLight(lightBefore);
    answerClient(client, wire::setFeatureDone(request->request, outcome.ok));
    answerInputs(outcome.inputs, client);
    announceAfterAnswers(wasPlugged);
}

void Emulator::onGetFeature(ClientId client, std::span<const std::uint8_t> packet) {
    const auto request = wire::decodeGetFeature(packet);
    if (!request) return ignore("socket", packet, "malformed GetFeature packet");
    const std::uint8_t reportId = request->reportId;
    log_.record("in", "socket", "get-feature", std::span(&reportId, 1));
    Outcome outcome = model_.getFeature(reportId);
    Report report = outcome.ok ? outcome.inputs.front() : Report{};
    if (request->length > 0 && request->length < report.size()) report.resize(request->length);
    if (outcome.ok) log_.record("out", "socket", "feature-data", report);
    answerClient(client, wire::featureData(request->request, outcome.ok, report));
}

void Emulator::onControl(ClientId client, std::span<const std::uint8_t> packet) {
    const auto message = wire::decodeControl(packet);
    if (!message) return ignore("socket", packet, "malformed Control packet");
    const bool wasPlugged = model_.plugged();
    const LightState lightBefore = model_.light();
    const Outcome outcome = ControlCommand::run(message->text, model_);
    noteLight(lightBefore);
    sendInputs(outcome.inputs);
    if (model_.plugged() != wasPlugged) announce(model_.plugged());
    socket_->send(client, wire::controlReply(outcome.ok, outcome.text));
}

void Emulator::drainUhid() {
    while (auto request = uhid_->readRequest()) {
        if (request->kind == UhidRequest::Kind::SetReport) {
            onUhidSetReport(*request);
        } else {
            onUhidGetReport(*request);
        }
    }
}

void Emulator::onUhidSetReport(const UhidRequest& request) {
    if (!request.feature) {
        ignore("uhid", request.data, "not a feature report");
        return answer([this, id = request.id] { uhid_->replySetReport(id, false); });
    }
    const bool wasPlugged = model_.plugged();
    const LightState lightBefore = model_.light();
    const Outcome outcome = model_.setFeature(request.data);
    log_.record("in", "uhid", "feature", request.data, outcome.text);
    noteLight(lightBefore);
    answer([this, id = request.id, ok = outcome.ok] { uhid_->replySetReport(id, ok); });
    answerInputs(outcome.inputs, std::nullopt);
    announceAfterAnswers(wasPlugged);
}

void Emulator::onUhidGetReport(const UhidRequest& request) {
    log_.record("in", "uhid", "get-feature", std::span(&request.reportNumber, 1));
    const Outcome outcome = request.feature ? model_.getFeature(request.reportNumber)
                                            : Outcome::refused("not a feature report");
    const Report report = outcome.ok ? outcome.inputs.front() : Report{};
    if (outcome.ok) log_.record("out", "uhid", "feature-data", report);
    answer([this, id = request.id, ok = outcome.ok, report] {
        uhid_->replyGetReport(id, ok, report);
    });
}

void Emulator::answer(std::function<void()> send) {
    if (options_.replyDelay.count() == 0) return send();
    replies_.push(Clock::now() + options_.replyDelay, std::move(send));
}

// A client that asks faster than the delay lets answers go would otherwise grow the queue without
// bound: what is held back for it counts as if it waited in its outbox.
void Emulator::answerClient(ClientId client, wire::Packet packet) {
    if (options_.replyDelay.count() == 0) return socket_->send(client, packet);
    const std::size_t cost = packet.size() + HeldAnswerCost;
    if (!socket_->hold(client, cost)) return;  // cut off: nothing more reaches it
    replies_.push(Clock::now() + options_.replyDelay,
                  [this, client, cost, packet = std::move(packet)] {
                      socket_->release(client, cost);
                      socket_->send(client, packet);
                  });
}

void Emulator::answerInputs(const std::vector<Report>& inputs, std::optional<ClientId> asker) {
    if (inputs.empty()) return;
    if (options_.replyDelay.count() == 0) return sendInputs(inputs);
    std::size_t cost = HeldAnswerCost;
    for (const Report& report : inputs) cost += wire::input(report).size();
    // An asker cut off for them asks nothing more; the other subscribers still get them.
    const bool held = asker && socket_->hold(*asker, cost);
    // A reply still held back when the unplug is announced is never sent.
    replies_.push(Clock::now() + options_.replyDelay, [this, inputs, asker, held, cost] {
        if (held) socket_->release(*asker, cost);
        if (announcedPlugged_) sendInputs(inputs);
    });
}

void Emulator::sendInputs(const std::vector<Report>& inputs) {
    for (const Report& report : inputs) {
        if (socket_ && socket_->hasSubscribers()) {
            log_.record("out", "socket", "input", report);
            socket_->sendSubscribers(wire::input(report));
        }
        if (uhid_ && uhid_->created()) {
            log_.record("out", "uhid", "input", report);
            uhid_->sendInput(report);
        }
    }
}

void Emulator::announceAfterAnswers(bool wasPlugged) {
    // Queued behind the answers to the report that unplugged the device, so they come first.
    if (model_.plugged() != wasPlugged) answer([this] { announce(model_.plugged()); });
}

void Emulator::announce(bool plugged) {
    if (plugged == announcedPlugged_) return;
    announcedPlugged_ = plugged;
    std::cerr << "stormemu: " << (plugged ? "plugged in" : "unplugged") << '\n';
    if (socket_) socket_->sendAll(plugged ? wire::device(description_) : wire::removed());
    if (uhid_ && plugged) uhid_->create(description_, narrow(Manufacturer) + " " + narrow(Product));
    if (uhid_ && !plugged) uhid_->destroy();
}

void Emulator::saveMemory(bool now, Clock::time_point at) {
    if (!memoryFile_ || !memoryFile_->changed(model_)) return;
    if (!unsavedSince_) unsavedSince_ = at;
    if (!now && at - *unsavedSince_ < LongestUnsaved) return;
    if (memoryFile_->saveIfChanged(model_)) {
        unsavedSince_.reset();
    } else {
        std::cerr << "stormemu: cannot save memory to " << options_.memoryFile->string()
                  << "; will retry\n";
        unsavedSince_ = at;
    }
}

void Emulator::noteLight(const LightState& before) {
    if (model_.light() != before) log_.recordLight(model_.light());
}

void Emulator::ignore(std::string_view attachment, std::span<const std::uint8_t> bytes,
                      std::string_view why) {
    std::cerr << "stormemu: ignored " << bytes.size() << " bytes from " << attachment << ": " << why
              << '\n';
    log_.record("in", attachment, "ignored", bytes, why);
}

}  // namespace stormemu
