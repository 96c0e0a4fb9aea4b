#include "stormctl/TransferSession.h"

#include <QCoreApplication>
#include <array>

#include "core/CommandReport.h"
#include "core/ConfigurationMapper.h"
#include "core/HidCollection.h"
#include "core/LaunchPaths.h"
#include "core/MemoryMap.h"
#include "core/Messages.h"
#include "hidlink/Hidlink.h"
#include "platform/qt/WindowMessage.h"
#include "rawtap/Rawtap.h"
#include "shared/BuildSettings.h"

namespace stormctl {
namespace {

using namespace stormcrest::core;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds ReplyWait{1000};
constexpr int ReadAttempts = 3;

// The part of a store image that one profile file would hold.
ConfigurationImage profilePart(const ConfigurationImage& image, std::size_t profile) {
    if (image.kind == ConfigurationFileKind::Profile) return image;
    ConfigurationImage part = ConfigurationImage::empty(ConfigurationFileKind::Profile);
    for (std::size_t s = 0; s < SlotCount; ++s)
        part.slots[s] = image.slots[SlotCount * profile + s];
    for (std::size_t k = 0; k < BindingsPerProfile; ++k)
        part.bindings[k] = image.bindings[BindingsPerProfile * profile + k];
    for (std::size_t i = 0; i < LightBytesPerProfile; ++i) {
        part.lighting[i] = image.lighting[LightBytesPerProfile * profile + i];
    }
    return part;
}

}  // namespace

TransferSession::TransferSession(std::ostream& progressOut, std::chrono::seconds timeout)
    : timeout_(timeout),
      progress_(progressOut),
      transfer_(model_,
                {services_, services_, progress_, services_, services_, launchPaths_, services_,
                 services_},
                shared::KeyboardProductId),
      timers_(transfer_,
              suite::TimerDriver::paceNamed(qEnvironmentVariable("STORMCTL_PACE").toStdString())) {
    model_.setLaunchCodes();
}

TransferSession::~TransferSession() {
    RemoveDevice();
}

bool TransferSession::event(QEvent* event) {
    const auto* message = platform::WindowMessage::from(event);
    if (message == nullptr) return QObject::event(event);
    if (message->number() == messages::DevicePresentMessage) present_ = true;
    if (message->number() == messages::DeviceAbsentMessage) {
        absent_ = true;
        present_ = false;
        transfer().keyboardLeft();
    }
    if (message->number() == messages::HidInputMessage)
        handleInput(message->wParam(), message->lParam());
    return true;
}

void TransferSession::handleInput(std::uintptr_t source, std::intptr_t bytes) {
    // Both records live only during this call.
    const auto* from = reinterpret_cast<const HidInputSource*>(source);
    const auto* input = reinterpret_cast<const HidInputBytes*>(bytes);
    Transfer::ReportBytes report{};
    std::copy_n(input->bytes, report.size(), report.begin());
    const HidCollection collection{static_cast<std::uint16_t>(from->usagePage),
                                   static_cast<std::uint16_t>(from->usage)};
    const auto decoded =
        transfer().inputReport(static_cast<std::uint16_t>(from->productId), collection, report);
    if (decoded.readReply) lastReply_ = decoded.readReply;
}

template <typename Condition>
bool TransferSession::waitFor(Condition condition, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

std::string TransferSession::connect() {
    InitDriver(this, messages::HidlinkClientMessage, shared::KeyboardVendorId,
               shared::KeyboardProductId, WriteCollection.usagePage, WriteCollection.usage);
    if (!waitFor([this] { return present_ || absent_; }, std::chrono::seconds(5)) || !present_) {
        return "no keyboard found (is it plugged in, or an emulator running?)";
    }
    absent_ = false;
    InitDLL(this);
    return {};
}

std::optional<ReadReply> TransferSession::readOnce(std::uint16_t address) {
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        lastReply_.reset();
        services_.send(ReadCollection, CommandReport::read(address));
        if (waitFor([&] { return absent_ || (lastReply_ && lastReply_->address == address); },
                    ReplyWait) &&
            !absent_) {
            return lastReply_;
        }
        if (absent_) return std::nullopt;
    }
    return std::nullopt;
}

std::string TransferSession::preserveNeighbours(std::size_t profile) {
    // The last key-area write carries the next profile's first byte (or, after profile 5, the
    // byte at 2874), and the binding writes carry the next profile's bindings (or the four bytes
    // after the last binding): read them first so that they are written back unchanged.
    const std::uint16_t carried = profile + 1 < ProfileCount
                                      ? MemoryMap::keyRecordAddress(profile + 1, 0)
                                      : MemoryMap::KeyAreaEnd;
    const auto next = readOnce(carried);
    if (!next) return "the keyboard does not answer reads";
    if (profile + 1 < ProfileCount)
        model_.slot({profile + 1, 0}).keyRecord.bytes[0] = next->data[0];
    // A binding reply is taken one entry at a time, as in a read-back; the read past the last
    // binding keeps the four bytes the last binding write carries.
    for (std::uint16_t address = MemoryMap::BindingsStart; address <= MemoryMap::BindingsStart + 20;
         ++address) {
        if (!readOnce(address)) return "the keyboard does not answer reads";
    }
    return {};
}

std::string TransferSession::runToEnd() {
    const bool finished = waitFor([this] { return absent_ || !transfer_.nextTick(); }, timeout_);
    progress_.close();
    if (absent_) return "the keyboard went away during the transfer";
    if (!finished) return "the transfer did not finish in time";
    return {};
}

std::string TransferSession::upload(const ConfigurationImage& image, std::size_t profile) {
    if (auto fault = preserveNeighbours(profile); !fault.empty()) return fault;
    ConfigurationMapper::loadProfile(profilePart(image, profile), model_, profile);
    // The uploaded profile's LAUNCH keys start their programs through the shared launch-path file.
    LaunchPaths::writeFromFile(model_, profile, launchPaths_);
    model_.currentProfile = static_cast<std::int16_t>(profile);
    transfer().startUpload();
    return runToEnd();
}

std::string TransferSession::readBack() {
    transfer().startReadBack();
    return runToEnd();
}

}  // namespace stormctl
