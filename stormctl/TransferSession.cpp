#include "stormctl/TransferSession.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "client/MessageDispatch.h"
#include "core/CommandReport.h"
#include "core/ConfigurationMapper.h"
#include "core/HidCollection.h"
#include "core/LaunchPaths.h"
#include "core/MemoryMap.h"
#include "shared/BuildSettings.h"

namespace stormctl {
namespace {

using namespace stormcrest::core;
using Clock = CommandDeadline::Clock;

constexpr std::chrono::milliseconds ReplyWait{1000};
constexpr int ReadAttempts = 3;

}  // namespace

TransferSession::TransferSession(std::ostream& progressOut, const CommandDeadline& deadline)
    : deadline_(deadline),
      progress_(progressOut),
      transfer_(session_,
                {devices_.commands(), services_, progress_, services_, services_, launchPaths_,
                 services_, services_},
                shared::KeyboardProductId),
      timers_(transfer_,
              suite::TimerDriver::paceNamed(qEnvironmentVariable("STORMCTL_PACE").toStdString())) {
    model_.setLaunchCodes();
}

TransferSession::~TransferSession() {
    client::KeyboardClient::stopDriver();
}

bool TransferSession::event(QEvent* event) {
    return client::MessageDispatch::dispatch(event, *this) || QObject::event(event);
}

void TransferSession::hidInput(std::uintptr_t source, std::intptr_t bytes) {
    const auto decoded = keyboard_.inputReport(source, bytes);
    if (decoded.readReply) lastReply_ = decoded.readReply;
}

void TransferSession::deviceAbsent() {
    absent_ = true;
    present_ = false;
    keyboard_.keyboardLeft();
}

template <typename Condition>
bool TransferSession::waitFor(Condition condition, Clock::time_point limit) {
    const auto end = std::min(limit, deadline_.end());
    // Only wakes the loop: every event, a tick or a reply, ends one wait of processEvents.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!condition()) {
        const auto left = end - Clock::now();
        if (left <= Clock::duration::zero()) return false;
        wake.start(std::chrono::ceil<std::chrono::milliseconds>(left));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

std::string TransferSession::connect() {
    keyboard_.startDriver();
    if (!waitFor([this] { return present_ || absent_; }, std::chrono::seconds(5)) || !present_) {
        if (deadline_.passed()) return deadline_.fault();
        return "no keyboard found (is it plugged in, or an emulator running?)";
    }
    absent_ = false;
    keyboard_.startInputWatch();
    return {};
}

std::string TransferSession::readOnce(std::uint16_t address) {
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        lastReply_.reset();
        devices_.commands().send(ReadCollection, CommandReport::read(address));
        waitFor([&] { return absent_ || (lastReply_ && lastReply_->address == address); },
                ReplyWait);
        if (absent_) return "the keyboard went away";
        if (lastReply_ && lastReply_->address == address) return {};
        if (deadline_.passed()) return deadline_.fault();
    }
    return "the keyboard does not answer reads";
}

std::string TransferSession::preserveNeighbours(std::size_t profile) {
    // The last key-area write carries the next profile's first byte (or, after profile 5, the
    // byte at 2874), and the binding writes carry the next profile's bindings (or the four bytes
    // after the last binding): read them first so that they are written back unchanged.
    const std::uint16_t carried = profile + 1 < ProfileCount
                                      ? MemoryMap::keyRecordAddress(profile + 1, 0)
                                      : MemoryMap::KeyAreaEnd;
    if (auto fault = readOnce(carried); !fault.empty()) return fault;
    if (profile + 1 < ProfileCount)
        model_.slot({profile + 1, 0}).keyRecord.bytes[0] = lastReply_->data[0];
    // A binding reply is taken one entry at a time, as in a read-back; the read past the last
    // binding keeps the four bytes the last binding write carries.
    for (std::uint16_t address = MemoryMap::BindingsStart; address <= MemoryMap::BindingsStart + 20;
         ++address) {
        if (auto fault = readOnce(address); !fault.empty()) return fault;
    }
    return {};
}

std::string TransferSession::runToEnd() {
    const bool finished =
        waitFor([this] { return absent_ || !transfer_.nextTick(); }, deadline_.end());
    progress_.close();
    if (absent_) return "the keyboard went away during the transfer";
    if (!finished) return deadline_.fault();
    return {};
}

std::string TransferSession::upload(const ConfigurationImage& part, std::size_t profile) {
    if (auto fault = preserveNeighbours(profile); !fault.empty()) return fault;
    ConfigurationMapper::loadProfile(part, model_, profile);
    // The uploaded profile's LAUNCH keys start their programs through the shared launch-path file.
    LaunchPaths::writeFromFile(model_, profile, launchPaths_);
    session_.selectProfile(profile);
    transfer().startUpload();
    if (services_.takeRefusal())
        return "the launch paths could not be written to LaunchPath.ini; nothing was uploaded";
    return runToEnd();
}

std::string TransferSession::readBack() {
    // The read-back sends an unanswered read again until the deadline: a keyboard that answers
    // no read (one without report identifiers, say) is told apart first, as the upload does.
    if (auto fault = readOnce(MemoryMap::KeyAreaStart); !fault.empty()) return fault;
    transfer().startReadBack();
    return runToEnd();
}

std::string TransferSession::readProfileBack(std::size_t profile) {
    if (auto fault = readOnce(MemoryMap::profileAddress(profile)); !fault.empty()) return fault;
    transfer().startProfileReadBack(profile);
    return runToEnd();
}

}  // namespace stormctl
