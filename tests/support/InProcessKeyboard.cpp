/*
 * Runs a stormemu::DeviceModel in this process as the program's keyboard and turns its behaviour
 * into window messages. Commands from send reach the model only while announcedPlugged_ holds.
 * Their answers, and the inputs produced by verbs given to tell, are queued on the event loop.
 * They are then delivered to the input-watch window as HidInputMessage records built on the stack.
 * Plug and unplug changes seen by tell are posted to the driver window as presence or absence, and
 * nothing is posted before startDriver.
 */
#include "InProcessKeyboard.h"

#include <algorithm>
#include <optional>

#include "core/HidCollection.h"
#include "core/Messages.h"
#include "core/ReportIds.h"
#include "platform/qt/MessageWindow.h"
#include "rawtap/Rawtap.h"
#include "shared/BuildSettings.h"
#include "stormemu/ControlCommand.h"
#include "stormemu/Emulator.h"
#include "stormemu/HexText.h"

namespace testsupport {
namespace {

namespace core = stormcrest::core;

// The keyboard's four collections (device/KeyboardReportDescriptor.h): Hidlink sends to any of
// them.
bool isKeyboardCollection(core::HidCollection collection) {
    return collection == core::WriteCollection || collection == core::ReadCollection ||
           collection == core::NoticeCollection || collection == core::ConsumerCollection;
}

// The collection an input report comes from, when Rawtap watches it: media keys on the consumer
// collection are not watched.
std::optional<core::HidCollection> watchedSourceOf(std::uint8_t reportId) {
    // Reply reports count as coming from the read collection and event reports from the notice
    // collection; any other id, media keys included, is dropped.
    if (reportId == core::ReplyInputReportId) return core::ReadCollection;
    if (reportId == core::EventInputReportId) return core::NoticeCollection;
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    // Puts spaces between words only, so {"press-launch", "0xA8"} becomes "press-launch 0xA8".
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

}  // namespace

void InProcessKeyboard::startDriver(QObject& window) {
    driverWindow_ = &window;
    driverStarted_ = true;
    // Hidlink tells its window at every start, whatever it told before.
    announcedPlugged_ = device_.plugged();
    tellDriverWindow();
}

void InProcessKeyboard::startInputWatch(QObject& window) {
    watchWindow_ = &window;
    watching_ = true;
}

void InProcessKeyboard::send(core::HidCollection collection, const core::CommandReport& report) {
    // Before startDriver, or after an unplug has been announced, commands are dropped without
    // being recorded.
    if (!announcedPlugged_ || !isKeyboardCollection(collection)) return;
    featureReports_.push_back(stormemu::HexText::encode(report.bytes));
    const stormemu::Outcome outcome = device_.setFeature(report.bytes);
    // After stopAnswering the model still takes the report, but its answers are thrown away.
    if (answering_) queueInputs(outcome.inputs);
}

bool InProcessKeyboard::tell(const std::vector<std::string>& verb) {
    const bool wasPlugged = device_.plugged();
    const stormemu::Outcome outcome = stormemu::ControlCommand::run(joined(verb), device_);
    queueInputs(outcome.inputs);
    // Only a change of plugged state is announced, so plug on a keyboard that is already plugged
    // posts nothing.
    if (device_.plugged() != wasPlugged) announce();
    return outcome.ok;
}

void InProcessKeyboard::queueInputs(const std::vector<stormemu::Report>& reports) {
    // Rawtap sees nothing of what came before it started watching.
    if (!watching_) return;
    for (const stormemu::Report& report : reports) {
        QMetaObject::invokeMethod(
            &deliveries_, [this, report] { deliver(report); }, Qt::QueuedConnection);
    }
}

void InProcessKeyboard::deliver(const stormemu::Report& report) {
    // Checked at delivery time, so inputs queued before an unplug, or before the window was
    // destroyed, are dropped.
    if (!device_.plugged() || watchWindow_.isNull() || report.empty()) return;
    const auto source = watchedSourceOf(report.front());
    if (!source) return;
    HidInputSource from{shared::KeyboardVendorId,
                        shared::KeyboardProductId,
                        stormemu::Emulator::Version,
                        source->usagePage,
                        source->usage,
                        {0, 0, 0}};
    // The first bytes of the report, zero where it is shorter, repeated in the second half.
    HidInputBytes bytes{};
    // A 3-byte report copies bytes 0 to 2, and the rest of the first half stays zero.
    const std::size_t shown = std::min(report.size(), core::ReportLength);
    std::copy_n(report.begin(), shown, bytes.bytes);
    std::copy_n(bytes.bytes, core::ReportLength, bytes.bytes + core::ReportLength);
    // from and bytes are passed by address from this stack frame, so they are valid only while
    // send runs.
    platform::MessageWindow::send(watchWindow_.data(), messages::HidInputMessage,
                                  reinterpret_cast<std::uintptr_t>(&from),
                                  reinterpret_cast<std::intptr_t>(&bytes));
}

void InProcessKeyboard::announce() {
    // Does nothing before startDriver, because startDriver itself tells the current state.
    if (!driverStarted_ || announcedPlugged_ == device_.plugged()) return;
    announcedPlugged_ = device_.plugged();
    tellDriverWindow();
}

void InProcessKeyboard::tellDriverWindow() {
    platform::MessageWindow::post(
        driverWindow_.data(),
        announcedPlugged_ ? messages::DevicePresentMessage : messages::DeviceAbsentMessage, 0, 0);
}

}  // namespace testsupport
