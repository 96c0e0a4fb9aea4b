/*
 * Turns keyboard notifications into updates of the model, the store and the window. HandleHidInput
 * decodes a report and acts on each meaning it carries, in a fixed order. Read replies update
 * light bytes or bindings and save the store. A key event may open a program. A status reply shows
 * the fan, and a status change starts the fan timer. Arrival and removal switch the engine's
 * presence flags, timers and forms, and session changes reopen or close the progress form. The
 * model, engine and launcher are held by reference and must outlive this object.
 */
#include "core/DeviceNotifications.h"

#include <string>

#include "core/Messages.h"
#include "core/KeyCodeTable.h"
#include "core/MemoryMap.h"

namespace stormcrest::core {
namespace {

constexpr std::string_view ProgressFormName = "Form6Loading";
constexpr std::string_view NoticeFormName = "Form5Warning2";
constexpr int ConnectingCaption = 37;
constexpr std::uint16_t LightingEnd = MemoryMap::LightingStart + MemoryMap::LightingSize;
// Each binding takes one address, so addresses from BindingsStart up to this end map onto binding
// indices 0 to BindingCount - 1.
constexpr std::uint16_t BindingsEnd = MemoryMap::BindingsStart + MemoryMap::BindingCount;

// " " is what the launch-path file yields for a missing entry; no program can be opened by it.
bool isMissingPath(std::u16string_view path) {
    // An empty path also counts as missing, since it has no non-space character.
    return path.find_first_not_of(u' ') == std::u16string_view::npos;
}

}  // namespace

DeviceNotifications::DeviceNotifications(KeyboardModel& model, TransferEngine& engine,
                                         TransferServices services, ProgramLauncher& launcher,
                                         std::uint16_t keyboardProductId)
    : model_(model),
      engine_(engine),
      io_(services),
      launcher_(launcher),
      decoder_(keyboardProductId) {}

void DeviceNotifications::HandleHidInput(std::uint16_t productId, HidCollection source,
                                         const ReportBytes& bytes) {
    const DecodedInputReport report = decoder_.decode(productId, source, bytes);
    // A reply is stored in the model before anything else, so a download step later in this report
    // sees the updated values.
    if (report.readReply) storeReply(*report.readReply);
    // When the launch-path file cannot be found, handling stops here, and the fan, status and
    // download steps of this report are skipped.
    if (report.keyEvent && !launch(report.keyEvent->launchCode)) return;
    if (report.statusReply) io_.window.setFanIndicatorVisible(report.statusReply->fanRunning);
    if (report.statusChanged) engine_.timers().enable(TimerId::FanTimer);
    // A reply goes to the engine's collection only while a download runs; otherwise it is just
    // stored.
    if (report.readReply && engine_.flags().downloading) engine_.collectReply(*report.readReply);
}

void DeviceNotifications::storeReply(const ReadReply& reply) {
    engine_.rememberReadReply(reply);
    // The reply's address alone decides what it holds. A reply outside both ranges is only
    // remembered by the engine.
    if (reply.address >= MemoryMap::LightingStart && reply.address < LightingEnd) {
        storeLighting(reply);
    }
    if (reply.address >= MemoryMap::BindingsStart && reply.address < BindingsEnd) {
        storeBinding(reply);
    }
}

void DeviceNotifications::storeLighting(const ReadReply& reply) {
    // This is the offset into lightBytes: a reply at LightingStart + 3 fills bytes 3 onward, and
    // any bytes past the model's array are dropped.
    const std::size_t first = reply.address - MemoryMap::LightingStart;
    for (std::size_t i = 0; i < reply.data.size() && first + i < model_.lightBytes.size(); ++i) {
        model_.lightBytes[first + i] = reply.data[i];
    }
    // Each lighting reply saves the store at once.
    io_.store.saveStore();
}

void DeviceNotifications::storeBinding(const ReadReply& reply) {
    // The first data byte holds the key code. NoKey, or a code with no key number, leaves the
    // binding unchanged and does not save.
    if (reply.data[0] == KeyCodeTable::NoKey) return;
    const auto key = KeyCodeTable::keyNumber(reply.data[0]);
    if (!key) return;
    model_.bindings[reply.address - MemoryMap::BindingsStart] = *key;
    io_.store.saveStore();
}

// Returns true when no slot has the code or the slot has no program, so handling goes on. Only a
// missing path file gives false.
bool DeviceNotifications::launch(std::uint8_t launchCode) {
    const auto at = model_.slotWithLaunchCode(launchCode);
    if (!at) return true;
    if (!io_.sharedFolder.launchPathFileFound()) return false;
    // The program comes from the launch-path file, looked up by profile and slot, and not from the
    // model's slot.
    const std::u16string path = io_.launchPaths.read(at->profile, at->slot);
    if (isMissingPath(path)) return true;
    launcher_.open(path);
    return true;
}

void DeviceNotifications::HandleDevicePresent() {
    io_.window.closeForm(NoticeFormName);
    TransferFlags& flags = engine_.flags();
    flags.deviceArrived = true;
    engine_.timers().disable(TimerId::Timer3);
    engine_.timers().enable(TimerId::FanTimer);
    io_.progress.setCaption(io_.window.languageString(ConnectingCaption));
    // A nonzero apFlag, set on removal and on session connect, shows the progress form and
    // disables the window. With apFlag zero the store is loaded straight away.
    if (flags.apFlag != 0) {
        io_.window.setEnabled(false);
        io_.progress.setSegmentVisible(1, true);
        io_.progress.setFrameVisible(true);
        io_.window.showForm(ProgressFormName);
    } else {
        io_.store.loadStore();
    }
    // devicePresent is set only after the form is shown or the store is loaded.
    flags.devicePresent = true;
}

void DeviceNotifications::HandleDeviceAbsent() {
    TransferFlags& flags = engine_.flags();
    // Marks that the next arrival must show the progress form rather than load the store.
    flags.apFlag = 1;
    for (TimerId timer :
         {TimerId::FanTimer, TimerId::GetEEPROMTime, TimerId::Timer3, TimerId::SetEEPROMTime}) {
        engine_.timers().disable(timer);
    }
    io_.window.stopStopwatch();
    flags.downloading = false;
    flags.deviceArrived = false;
    flags.devicePresent = false;
    // The keyboard is gone, so the model's keys are cleared and the window is disabled until it
    // returns.
    model_.clearAllKeys();
    engine_.resetProgressPictures();
    io_.window.setEnabled(false);
    engine_.closeProgress();
    io_.window.showForm(NoticeFormName);
}

void DeviceNotifications::AppEvtMessage(std::uint32_t message, std::uintptr_t wParam) {
    if (message != messages::SessionChangeMessage) return;
    if (wParam == messages::SessionConnected) sessionConnected();
    if (wParam == messages::SessionDisconnected) sessionDisconnected();
}

void DeviceNotifications::sessionConnected() {
    TransferFlags& flags = engine_.flags();
    flags.sessionActive = true;
    flags.apFlag = 1;
    // Without a keyboard there is nothing to wait for: the progress form closes and the window is
    // left as it was.
    if (!flags.devicePresent) return engine_.closeProgress();
    io_.window.setEnabled(false);
    io_.window.showForm(ProgressFormName);
    engine_.timers().enable(TimerId::FanTimer);
}

void DeviceNotifications::sessionDisconnected() {
    engine_.flags().sessionActive = false;
    // The progress form closes and any read-back under way stops.
    engine_.closeProgress();
    engine_.stopReadBack();
}

}  // namespace stormcrest::core
