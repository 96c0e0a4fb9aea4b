#include "core/Transfer.h"

#include <algorithm>
#include <utility>

#include "core/KeyCodeTable.h"
#include "core/LaunchPaths.h"
#include "core/MemoryMap.h"

namespace stormcrest::core {
namespace {

constexpr int UploadCaption = 34;
constexpr int ConnectingCaption = 37;
constexpr std::size_t UploadBindingWrites = 5;
constexpr std::size_t ResetBindingWrites = 4;
constexpr std::size_t LastLightRead = LightBytesPerProfile * (ProfileCount - 1) + 1;
constexpr CommandReport::Data PreviewRelease{1, 0, 0, 0, 0};
constexpr TLightSettings ResetLight{255, 0, 0, 1, 3, {}};
constexpr std::uint16_t LightingEnd = MemoryMap::LightingStart + MemoryMap::LightingSize;
constexpr std::uint16_t BindingsEnd = MemoryMap::BindingsStart + MemoryMap::BindingCount;

CommandReport::Data lightBytesOf(const TLightSettings& light) {
    return {static_cast<std::uint8_t>(light.red), static_cast<std::uint8_t>(light.green),
            static_cast<std::uint8_t>(light.blue), light.logo, light.level};
}

}  // namespace

Transfer::Transfer(EditSession& session, TransferServices services, std::uint16_t keyboardProductId)
    : session_(session),
      model_(session.model()),
      io_(services),
      saves_(services.store),
      decoder_(keyboardProductId) {}

TransferPhase Transfer::phase() const {
    if (steps_.scheduled(PacedStep::WriteKeys)) {
        return resetAfterKeys_ ? TransferPhase::ResettingProfile : TransferPhase::WritingKeys;
    }
    if (steps_.scheduled(PacedStep::ReadKeys)) return TransferPhase::ReadingKeys;
    if (steps_.scheduled(PacedStep::WriteLights)) return TransferPhase::WritingLights;
    if (steps_.scheduled(PacedStep::ReadBindings)) return TransferPhase::ReadingBindings;
    if (steps_.scheduled(PacedStep::ReadLights)) return TransferPhase::ReadingLights;
    if (steps_.scheduled(PacedStep::StartReadBack)) return TransferPhase::WaitingForReadBack;
    if (steps_.scheduled(PacedStep::QueryStatus)) return TransferPhase::QueryingStatus;
    return TransferPhase::Idle;
}

void Transfer::advance(TransferTime now) {
    while (const auto due = steps_.takeDue(now)) {
        now_ = due->at;
        run(due->step);
    }
    now_ = std::max(now_, now);
    scheduleChanged();
}

void Transfer::run(PacedStep step) {
    switch (step) {
        case PacedStep::WriteKeys:
            return writeNextKeys();
        case PacedStep::WriteLights:
            return writeLights();
        case PacedStep::ReadKeys:
            return readNextKeys();
        case PacedStep::ReadBindings:
            return readNextBinding();
        case PacedStep::StartReadBack:
            steps_.cancel(PacedStep::StartReadBack);
            return beginReadBack();
        case PacedStep::QueryStatus:
            return queryStatus();
        case PacedStep::ReadLights:
            return readNextLights();
    }
}

void Transfer::scheduleChanged() const {
    if (listener_) listener_();
}

// ---- upload -------------------------------------------------------------------------------

void Transfer::startUpload() {
    beginUpload();
    scheduleChanged();
}

void Transfer::beginUpload() {
    if (steps_.scheduled(PacedStep::QueryStatus)) return;
    if (!io_.sharedFolder.launchPathFileFound()) return;
    saves_.uploadBegins();
    const std::size_t profile = session_.takeCurrentProfile();
    LaunchPaths::writeAtUpload(model_, profile, io_.launchPaths);
    model_.launchPathsFromFile = false;
    writeOffset_ = MemoryMap::ProfileAreaSize * profile;
    writeEnd_ = writeOffset_ + MemoryMap::ProfileAreaSize;
    uploadImage_.placeProfile(model_, profile);
    io_.progress.start(TransferJob::Upload, static_cast<int>(MemoryMap::ProfileAreaSize));
    steps_.schedule(PacedStep::WriteKeys, now_);
    session_.changesDealtWith();
    io_.progress.setCaption(UploadCaption);
    uploadProgressOpen_ = true;
    io_.progress.show(true);
}

void Transfer::writeNextKeys() {
    if (writeOffset_ >= writeEnd_) return finishKeyArea();
    write(static_cast<std::uint16_t>(MemoryMap::KeyAreaStart + writeOffset_),
          uploadImage_.bytesAt(writeOffset_, carry_));
    const std::size_t profileStart = writeEnd_ - MemoryMap::ProfileAreaSize;
    io_.progress.advance(TransferJob::Upload, static_cast<int>(writeOffset_ - profileStart));
    writeOffset_ += MemoryMap::WriteLength;
}

void Transfer::finishKeyArea() {
    writeBindingsAndLightsOf(session_.takeCurrentProfile());
    steps_.cancel(PacedStep::WriteKeys);
    io_.view.setLocked(false);
    io_.progress.finish(TransferJob::Upload);
    closeProgress();
}

void Transfer::writeBindingsAndLightsOf(std::size_t profile) {
    // Profile 5's writes would run past the bindings after its fourth.
    const bool last = profile + 1 == ProfileCount;
    sendBindingWrites(profile, last ? UploadBindingWrites - 1 : UploadBindingWrites);
    lightsToWrite_ = lightBytesOf(model_.config.profiles[profile].light);
    lightsAddress_ = MemoryMap::lightingAddress(profile);
    steps_.schedule(PacedStep::WriteLights, now_);
}

void Transfer::writeLights() {
    if (lightsToWrite_) {
        write(lightsAddress_, *lightsToWrite_);
        lightsToWrite_.reset();
        return;
    }
    steps_.cancel(PacedStep::WriteLights);
    saves_.uploadSavePoint();
    write(MemoryMap::PreviewControlCommand, PreviewRelease);
}

void Transfer::sendBindingWrites(std::size_t profile, std::size_t count) {
    // The writes overlap: each covers its entry and the four after it.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t first = BindingsPerProfile * profile + i;
        CommandReport::Data data{};
        for (std::size_t j = 0; j < data.size(); ++j) data[j] = bindingByte(first + j);
        write(MemoryMap::bindingAddress(profile, i), data);
    }
}

std::uint8_t Transfer::bindingByte(std::size_t entry) const {
    if (entry < model_.bindings.size()) return KeyCodeTable::deviceCode(model_.bindings[entry]);
    return carry_.at(static_cast<std::uint16_t>(MemoryMap::BindingsStart + entry));
}

// ---- reset --------------------------------------------------------------------------------

void Transfer::resetProfile() {
    saves_.uploadBegins();
    const std::size_t profile = session_.takeCurrentProfile();
    model_.clearKeys(profile);
    for (std::size_t s = 0; s < SlotCount; ++s) io_.view.clearKeyCaption(s);
    model_.config.profiles[profile].light = ResetLight;
    resetAfterKeys_ = profile;
    beginUpload();
    // An upload that did not start has nothing to wait for.
    if (!uploadProgressOpen_) finishReset(profile);
    scheduleChanged();
}

void Transfer::finishReset(std::size_t profile) {
    resetAfterKeys_.reset();
    for (std::size_t k = 0; k < BindingsPerProfile; ++k) model_.bindHotkey(profile, k, 0);
    sendBindingWrites(profile, ResetBindingWrites);
    saves_.uploadSavePoint();
}

void Transfer::closeProgress() {
    io_.progress.close();
    if (!uploadProgressOpen_) return;
    // Whatever closes an upload's progress ends the wait of a reset for its keys.
    uploadProgressOpen_ = false;
    if (resetAfterKeys_) finishReset(*resetAfterKeys_);
}

// ---- read-back ----------------------------------------------------------------------------

void Transfer::startReadBack() {
    beginReadBack();
    scheduleChanged();
}

void Transfer::beginReadBack() {
    saves_.readBegins();
    keysReadBack_ = false;
    collector_.start();
    io_.progress.start(TransferJob::ReadBack, static_cast<int>(MemoryMap::KeyAreaSize));
    steps_.schedule(PacedStep::ReadKeys, now_);
}

void Transfer::readNextKeys() {
    if (collector_.complete()) return finishReadBack();
    // Without a reply the offset stays, so the same read goes out again.
    read(collector_.nextAddress());
    io_.progress.advance(TransferJob::ReadBack, static_cast<int>(collector_.offset()));
}

void Transfer::finishReadBack() {
    stopReadBack();
    model_.deriveFunctionCodes();
    io_.view.refresh();
    startBindingRead();
    io_.view.setLocked(false);
    io_.progress.finish(TransferJob::ReadBack);
    closeProgress();
    readBackFlag_ = 0;
    keysReadBack_ = true;
    saves_.modelChanged();
    if (!session_.profileChosen()) {
        session_.takeCurrentProfile();
        model_.deriveFunctionCodes();
        io_.view.refresh();
    }
}

void Transfer::stopReadBack() {
    steps_.cancel(PacedStep::ReadKeys);
}

void Transfer::startBindingRead() {
    bindingIndex_ = 1;
    steps_.schedule(PacedStep::ReadBindings, now_);
}

void Transfer::readNextBinding() {
    if (bindingIndex_ > MemoryMap::BindingCount) {
        steps_.cancel(PacedStep::ReadBindings);
        return beginLightRead();
    }
    read(static_cast<std::uint16_t>(MemoryMap::BindingsStart + bindingIndex_ - 1));
    ++bindingIndex_;
}

void Transfer::startLightRead() {
    saves_.readBegins();
    beginLightRead();
    scheduleChanged();
}

void Transfer::beginLightRead() {
    lightReadPosition_ = 1;
    steps_.schedule(PacedStep::ReadLights, now_);
}

void Transfer::readNextLights() {
    if (lightReadPosition_ <= LastLightRead) {
        read(static_cast<std::uint16_t>(MemoryMap::LightingStart + lightReadPosition_ - 1));
        lightReadPosition_ += LightBytesPerProfile;
        return;
    }
    finishLightRead();
}

void Transfer::finishLightRead() {
    steps_.cancel(PacedStep::ReadLights);
    model_.setLightSettingsFromBytes();
    const bool afterKeys = std::exchange(keysReadBack_, false);
    // The store file is current only once all that a read-back brought is in it.
    if (saves_.readEnds() && afterKeys) io_.apFlag.storeApFlagZero();
}

// ---- the keyboard's reports ---------------------------------------------------------------

DecodedInputReport Transfer::inputReport(std::uint16_t productId, HidCollection source,
                                         const ReportBytes& bytes) {
    const DecodedInputReport report = decoder_.decode(productId, source, bytes);
    if (report.readReply) takeReply(*report.readReply);
    const bool launchHandled =
        !report.keyEvent || io_.launchKeys.launchKeyPressed(report.keyEvent->launchCode);
    if (launchHandled) {
        if (report.statusReply) takeStatus(*report.statusReply);
        if (report.statusChanged) steps_.schedule(PacedStep::QueryStatus, now_);
        if (report.readReply && steps_.scheduled(PacedStep::ReadKeys)) {
            collectReply(*report.readReply);
        }
    }
    scheduleChanged();
    return report;
}

void Transfer::takeReply(const ReadReply& reply) {
    if (unanswered_ == reply.address) unanswered_.reset();
    carry_.remember(reply);
    if (reply.address >= MemoryMap::LightingStart && reply.address < LightingEnd) {
        storeLighting(reply);
    }
    if (reply.address >= MemoryMap::BindingsStart && reply.address < BindingsEnd) {
        storeBinding(reply);
    }
}

void Transfer::storeLighting(const ReadReply& reply) {
    const std::size_t first = reply.address - MemoryMap::LightingStart;
    for (std::size_t i = 0; i < reply.data.size() && first + i < model_.lightBytes.size(); ++i) {
        model_.lightBytes[first + i] = reply.data[i];
    }
    saves_.modelChanged();
}

void Transfer::storeBinding(const ReadReply& reply) {
    if (reply.data[0] == KeyCodeTable::NoKey) return;
    const auto key = KeyCodeTable::keyNumber(reply.data[0]);
    if (!key) return;
    model_.bindings[reply.address - MemoryMap::BindingsStart] = *key;
    saves_.modelChanged();
}

void Transfer::collectReply(const ReadReply& reply) {
    // Only the reply to the address asked for counts, so strays and duplicates cannot shift a
    // record.
    if (reply.address != collector_.nextAddress()) return;
    collector_.collect(reply.data, model_);
}

void Transfer::takeStatus(const StatusReply& status) {
    if (unanswered_ == MemoryMap::StatusQueryAddress) unanswered_.reset();
    io_.view.showFanRunning(status.fanRunning);
}

// ---- the keyboard and the session ---------------------------------------------------------

void Transfer::keyboardArrived() {
    io_.view.closePlugInNotice();
    keyboardPresent_ = true;
    steps_.cancel(PacedStep::StartReadBack);
    steps_.schedule(PacedStep::QueryStatus, now_);
    io_.progress.setCaption(ConnectingCaption);
    if (readBackFlag_ != 0) {
        io_.view.setLocked(true);
        io_.progress.show(false);
    } else {
        io_.store.loadStore();
    }
    scheduleChanged();
}

void Transfer::keyboardLeft() {
    readBackFlag_ = 1;
    // Before anything below reaches a save point with the cleared keys.
    saves_.keyboardLeft();
    for (PacedStep step : {PacedStep::QueryStatus, PacedStep::ReadKeys, PacedStep::StartReadBack,
                           PacedStep::WriteKeys}) {
        steps_.cancel(step);
    }
    io_.view.stopStopwatch();
    keyboardPresent_ = false;
    unanswered_.reset();
    model_.clearAllKeys();
    io_.progress.reset();
    io_.view.setLocked(true);
    // This ends an upload under way, and lets a reset waiting for it finish.
    closeProgress();
    io_.view.showPlugInNotice();
    scheduleChanged();
}

void Transfer::sessionConnected() {
    sessionActive_ = true;
    readBackFlag_ = 1;
    if (keyboardPresent_) {
        io_.view.setLocked(true);
        io_.progress.show(false);
        steps_.schedule(PacedStep::QueryStatus, now_);
    } else {
        closeProgress();
    }
    scheduleChanged();
}

void Transfer::sessionDisconnected() {
    sessionActive_ = false;
    closeProgress();
    if (steps_.scheduled(PacedStep::ReadKeys)) saves_.readStopped();
    stopReadBack();
    scheduleChanged();
}

void Transfer::queryStatus() {
    steps_.cancel(PacedStep::QueryStatus);
    io_.view.startInputWatch();
    io_.keyboard.send(ReadCollection, CommandReport::statusQuery());
    unanswered_ = MemoryMap::StatusQueryAddress;
    if (readBackDue()) {
        if (keyboardPresent_) io_.view.refresh();
        steps_.schedule(PacedStep::StartReadBack, now_);
        return;
    }
    io_.view.setLocked(false);
    closeProgress();
}

// ---- reports ------------------------------------------------------------------------------

void Transfer::write(std::uint16_t address, const CommandReport::Data& data) {
    io_.keyboard.send(WriteCollection, CommandReport::write(address, data));
}

void Transfer::read(std::uint16_t address) {
    unanswered_ = address;
    io_.keyboard.send(ReadCollection, CommandReport::read(address));
}

}  // namespace stormcrest::core
