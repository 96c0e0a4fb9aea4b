#include "core/Transfer.h"

#include <algorithm>
#include <span>

#include "core/KeyCodeTable.h"
#include "core/LaunchPaths.h"
#include "core/LightReading.h"
#include "core/MemoryMap.h"

namespace stormcrest::core {
namespace {

using ReadPhase = ReadJob::Phase;

constexpr int UploadCaption = 34;
constexpr int ConnectingCaption = 37;
constexpr std::size_t UploadBindingWrites = 5;
constexpr std::size_t ResetBindingWrites = 4;
constexpr std::size_t LastLightRead = LightBytesPerProfile * (ProfileCount - 1) + 1;
constexpr CommandReport::Data PreviewRelease{1, 0, 0, 0, 0};
constexpr std::uint8_t PreviewOn = 0;  // then the profile number, 1..5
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

// The job that matters most to the user names the phase.
TransferPhase Transfer::phase() const {
    switch (write_.kind) {
        case WriteJob::Kind::Upload:
            return TransferPhase::WritingKeys;
        case WriteJob::Kind::Reset:
            return TransferPhase::ResettingProfile;
        case WriteJob::Kind::None:
            break;
    }
    if (read_.phase == ReadPhase::Keys) return TransferPhase::ReadingKeys;
    if (uploadEnd_.phase != LightingWrite::Phase::None) return TransferPhase::WritingLights;
    if (read_.phase == ReadPhase::Bindings) return TransferPhase::ReadingBindings;
    if (read_.readingLights()) return TransferPhase::ReadingLights;
    if (readBackStart_.running()) return TransferPhase::WaitingForReadBack;
    if (statusQuery_.running()) return TransferPhase::QueryingStatus;
    return TransferPhase::Idle;
}

// ---- pace ---------------------------------------------------------------------------------

// Every job's pace; steps due at the same moment run in the order of their kind.
template <typename Self>
auto Transfer::pacesOf(Self& self) {
    return std::array{&self.write_.pace, &self.uploadEnd_.pace, &self.read_.pace,
                      &self.readBackStart_, &self.statusQuery_};
}

std::optional<TransferTime> Transfer::nextTick() const {
    std::optional<TransferTime> first;
    for (const Pace* pace : pacesOf(*this)) {
        const auto due = pace->due();
        if (due && (!first || *due < *first)) first = due;
    }
    return first;
}

Pace* Transfer::firstDue(TransferTime now) {
    Pace* first = nullptr;
    for (Pace* pace : pacesOf(*this)) {
        const auto due = pace->due();
        if (!due || *due > now) continue;
        if (!first || *due < *first->due() ||
            (*due == *first->due() && pace->step() < first->step())) {
            first = pace;
        }
    }
    return first;
}

void Transfer::advance(TransferTime now) {
    while (Pace* pace = firstDue(now)) {
        now_ = *pace->due();
        pace->moveOn(now);
        run(pace->step());
    }
    now_ = std::max(now_, now);
    scheduleChanged();
}

void Transfer::run(PacedStep step) {
    switch (step) {
        case PacedStep::WriteKeys:
            return writeNextKeys();
        case PacedStep::WriteLights:
            return writeUploadEnd();
        case PacedStep::ReadKeys:
            return readNextKeys();
        case PacedStep::ReadBindings:
            return readNextBinding();
        case PacedStep::StartReadBack:
            readBackStart_.stop();
            return beginReadBack();
        case PacedStep::QueryStatus:
            return queryStatus();
        case PacedStep::ReadLights:
            return readNextLights();
    }
}

void Transfer::scheduleChanged() const {
    if (listener_) listener_();
    if (jobsListener_) jobsListener_();
}

// ---- upload and reset ---------------------------------------------------------------------

void Transfer::startUpload() {
    if (!uploadIgnored()) {
        const std::size_t profile = session_.takeCurrentProfile();
        if (keepFilesInStep(profile)) beginKeyArea(WriteJob::Kind::Upload, profile);
    }
    scheduleChanged();
}

bool Transfer::uploadIgnored() const {
    return statusQuery_.running() || !io_.sharedFolder.launchPathFileFound();
}

// Before anything goes to the keyboard: the store file must be replaceable at the end and the
// launch-path file must take the profile's paths, or the keyboard would run ahead of them.
bool Transfer::keepFilesInStep(std::size_t profile) {
    if (!io_.store.saveable()) {
        io_.view.showUploadRefused(UploadRefusal::StoreFile);
        return false;
    }
    if (!LaunchPaths::writeAtUpload(model_, profile, io_.launchPaths)) {
        io_.view.showUploadRefused(UploadRefusal::LaunchPaths);
        return false;
    }
    model_.launchPathsFromFile = false;
    return true;
}

void Transfer::beginKeyArea(WriteJob::Kind kind, std::size_t profile) {
    // A reset under way still owes its last step after the key area starts over.
    if (write_.kind != WriteJob::Kind::Reset) write_.kind = kind;
    if (kind == WriteJob::Kind::Reset) write_.profile = profile;
    write_.offset = MemoryMap::ProfileAreaSize * profile;
    write_.areaEnd = write_.offset + MemoryMap::ProfileAreaSize;
    uploadImage_.placeProfile(model_, profile);
    io_.progress.start(TransferJob::Upload, static_cast<int>(MemoryMap::ProfileAreaSize));
    write_.pace.start(PacedStep::WriteKeys, now_);
    session_.changesDealtWith();
    io_.progress.setCaption(UploadCaption);
    io_.progress.show(true);
}

void Transfer::writeNextKeys() {
    if (write_.offset >= write_.areaEnd) return finishKeyArea();
    write(static_cast<std::uint16_t>(MemoryMap::KeyAreaStart + write_.offset),
          uploadImage_.bytesAt(write_.offset, carry_));
    const std::size_t profileStart = write_.areaEnd - MemoryMap::ProfileAreaSize;
    io_.progress.advance(TransferJob::Upload, static_cast<int>(write_.offset - profileStart));
    write_.offset += MemoryMap::WriteLength;
}

void Transfer::finishKeyArea() {
    writeBindingsAndLightsOf(session_.takeCurrentProfile());
    const WriteJob finished = write_;
    write_.end();
    io_.view.setLocked(false);
    io_.progress.finish(TransferJob::Upload);
    io_.progress.close();
    if (finished.kind == WriteJob::Kind::Reset) finishReset(finished.profile);
}

void Transfer::writeBindingsAndLightsOf(std::size_t profile) {
    // Profile 5's writes would run past the bindings after its fourth.
    const bool last = profile + 1 == ProfileCount;
    sendBindingWrites(profile, last ? UploadBindingWrites - 1 : UploadBindingWrites);
    uploadEnd_.phase = LightingWrite::Phase::Lights;
    uploadEnd_.profile = profile;
    uploadEnd_.bytes = lightBytesOf(model_.config.profiles[profile].light);
    uploadEnd_.address = MemoryMap::lightingAddress(profile);
    uploadEnd_.voided = false;
    uploadEnd_.cause =
        write_.kind == WriteJob::Kind::Reset ? StoreChange::Reset : StoreChange::Upload;
    uploadEnd_.pace.start(PacedStep::WriteLights, now_);
}

void Transfer::writeUploadEnd() {
    switch (uploadEnd_.phase) {
        case LightingWrite::Phase::Lights:
            write(uploadEnd_.address, uploadEnd_.bytes);
            // The keyboard holds the profile's lighting now, unless it left.
            if (!uploadEnd_.voided) session_.lightUploaded(uploadEnd_.profile);
            uploadEnd_.phase = LightingWrite::Phase::Release;
            return;
        case LightingWrite::Phase::Release:
            uploadEnd_.pace.stop();
            uploadEnd_.phase = LightingWrite::Phase::None;
            saves_.uploadEnds(uploadEnd_);
            write(MemoryMap::PreviewControlCommand, PreviewRelease);
            return;
        case LightingWrite::Phase::None:
            return;
    }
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

void Transfer::resetProfile() {
    const std::size_t profile = session_.takeCurrentProfile();
    const bool uploading = !uploadIgnored();
    // A reset whose upload could not keep the files in step changes nothing.
    if (uploading && !keepFilesInStep(profile)) return scheduleChanged();
    model_.clearKeys(profile);
    for (std::size_t s = 0; s < SlotCount; ++s) io_.view.clearKeyCaption(s);
    model_.config.profiles[profile].light = ResetLight;
    // An upload that does not start has no key area to wait for.
    if (uploading) {
        beginKeyArea(WriteJob::Kind::Reset, profile);
    } else {
        finishReset(profile);
    }
    scheduleChanged();
}

// The reset's last step, once its key area and the upload's own bindings are written.
void Transfer::finishReset(std::size_t profile) {
    for (std::size_t k = 0; k < BindingsPerProfile; ++k) model_.bindHotkey(profile, k, 0);
    sendBindingWrites(profile, ResetBindingWrites);
    saves_.resetEnds();
}

// ---- read-back and lighting read ----------------------------------------------------------

void Transfer::startReadBack() {
    beginReadBack();
    scheduleChanged();
}

void Transfer::beginReadBack() {
    read_.begin(ReadPhase::Keys, now_);
    io_.progress.start(TransferJob::ReadBack, static_cast<int>(MemoryMap::KeyAreaSize));
}

void Transfer::startProfileReadBack(std::size_t profile) {
    read_.begin(ReadPhase::Keys, now_);
    read_.collector.start(profile * MemoryMap::ProfileAreaSize,
                          (profile + 1) * MemoryMap::ProfileAreaSize);
    // A part of the memory, to compare: never saved.
    read_.voided = true;
    io_.progress.start(TransferJob::ReadBack, static_cast<int>(MemoryMap::ProfileAreaSize));
    scheduleChanged();
}

void Transfer::readNextKeys() {
    if (read_.collector.complete()) return finishKeyRead();
    // Without a reply the offset stays, so the same read goes out again.
    read(read_.collector.nextAddress());
    io_.progress.advance(TransferJob::ReadBack, static_cast<int>(read_.collector.done()));
}

void Transfer::finishKeyRead() {
    model_.deriveFunctionCodes();
    io_.view.refresh();
    read_.bindingIndex = 1;
    read_.enter(ReadPhase::Bindings, now_);
    io_.view.setLocked(false);
    io_.progress.finish(TransferJob::ReadBack);
    io_.progress.close();
    if (read_.collector.wholeArea()) readBackFlag_ = 0;
    saves_.modelChanged(read_);
    if (!session_.profileChosen()) {
        session_.takeCurrentProfile();
        model_.deriveFunctionCodes();
        io_.view.refresh();
    }
}

void Transfer::readNextBinding() {
    if (read_.bindingIndex > MemoryMap::BindingCount) {
        read_.lightPosition = 1;
        return read_.enter(ReadPhase::Lights, now_);
    }
    read(static_cast<std::uint16_t>(MemoryMap::BindingsStart + read_.bindingIndex - 1));
    ++read_.bindingIndex;
}

void Transfer::startLightRead() {
    requestLightRead();
    // The lighting read a profile file's load starts, whether it begins or joins one.
    if (read_.phase == ReadPhase::LightsOnly) read_.cause = StoreChange::Load;
    scheduleChanged();
}

void Transfer::requestLightRead() {
    switch (read_.phase) {
        case ReadPhase::Completed:
        case ReadPhase::Stopped:
            return read_.begin(ReadPhase::LightsOnly, now_);
        case ReadPhase::Lights:
        case ReadPhase::LightsOnly:
            // Joins the lighting read under way, which starts over at its own pace.
            read_.lightPosition = 1;
            return;
        case ReadPhase::Keys:
        case ReadPhase::Bindings:
            // The read-back's own lighting read follows its bindings.
            return;
    }
}

void Transfer::readNextLights() {
    if (read_.lightPosition <= LastLightRead) {
        read(static_cast<std::uint16_t>(MemoryMap::LightingStart + read_.lightPosition - 1));
        read_.lightPosition += LightBytesPerProfile;
        return;
    }
    finishLightRead();
}

void Transfer::finishLightRead() {
    const bool readBack = read_.phase == ReadPhase::Lights;
    applyLightReadings();
    const bool completed = saves_.readEnds(read_);
    read_.end(completed ? ReadPhase::Completed : ReadPhase::Stopped);
    // The store file is current only once all that a read-back brought is in it.
    if (completed && readBack) io_.apFlag.storeApFlagZero();
    if (preview_.state == LightPreview::State::Reading) showPreviewReadings();
}

// The settings of every profile the user has not changed since its last upload, as the user is
// to see them: what the upload sends back is then what the dialog showed.
void Transfer::applyLightReadings() {
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        if (session_.lightUnsaved(p)) continue;
        const auto group = std::span(model_.lightBytes).subspan(LightBytesPerProfile * p);
        model_.config.profiles[p].light =
            LightReading::settingsOf(group.first<LightBytesPerProfile>());
    }
}

// Whatever step the read-back is at; what it brought so far is not saved.
void Transfer::stopReadBack() {
    read_.end(ReadPhase::Stopped);
    if (preview_.state != LightPreview::State::Reading) return;
    // The preview still needs the lighting, but not the stopped read-back's saves.
    read_.begin(ReadPhase::LightsOnly, now_);
    read_.voided = true;
}

// ---- the preview --------------------------------------------------------------------------

void Transfer::showLightPreview(std::size_t profile) {
    preview_ = {LightPreview::State::Reading, profile, false};
    write(MemoryMap::PreviewControlCommand,
          {PreviewOn, static_cast<std::uint8_t>(profile + 1), 0, 0, 0});
    requestLightRead();
    scheduleChanged();
}

void Transfer::showPreviewReadings() {
    const TLightSettings& light = model_.config.profiles[preview_.profile].light;
    write(MemoryMap::ShowColourCommand,
          {static_cast<std::uint8_t>(light.red), static_cast<std::uint8_t>(light.green),
           static_cast<std::uint8_t>(light.blue), 0, 0});
    write(MemoryMap::SetLogoCommand,
          {light.logo != 0 ? std::uint8_t{1} : std::uint8_t{0}, 0, 0, 0, 0});
    write(MemoryMap::SetLevelCommand,
          {std::min(light.level, TLightSettings::MaxLevel), 0, 0, 0, 0});
    preview_.state = LightPreview::State::Shown;
    if (previewReady_) previewReady_();
}

// A keyboard that came back has forgotten the preview; it reads the lighting anew.
void Transfer::previewAgain() {
    preview_.state = LightPreview::State::Reading;
    write(MemoryMap::PreviewControlCommand,
          {PreviewOn, static_cast<std::uint8_t>(preview_.profile + 1), 0, 0, 0});
    requestLightRead();
}

bool Transfer::previewEditable() const {
    return preview_.state == LightPreview::State::Shown && phase() == TransferPhase::Idle;
}

void Transfer::applyLightPreview(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (!previewEditable()) return;
    write(MemoryMap::ShowColourCommand, {red, green, blue, 0, 0});
    write(MemoryMap::SetLevelCommand,
          {model_.config.profiles[preview_.profile].light.level, 0, 0, 0, 0});
}

void Transfer::switchLogoLight(bool on) {
    if (!previewEditable()) return;
    write(MemoryMap::SetLogoCommand, {on ? std::uint8_t{1} : std::uint8_t{0}, 0, 0, 0, 0});
}

void Transfer::closeLightPreview() {
    if (preview_.state == LightPreview::State::Off) return;
    preview_.state = LightPreview::State::Off;
    if (keyboardGone_) {
        preview_.releaseOwed = true;
        return;
    }
    write(MemoryMap::PreviewControlCommand, PreviewRelease);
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
        if (report.statusChanged) statusQuery_.start(PacedStep::QueryStatus, now_);
        if (report.readReply && read_.phase == ReadPhase::Keys) collectReply(*report.readReply);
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
        // Both copies of a profile the user changed keep the change until its upload.
        if (session_.lightUnsaved((first + i) / LightBytesPerProfile)) continue;
        model_.lightBytes[first + i] = reply.data[i];
    }
    saves_.modelChanged(read_);
}

void Transfer::storeBinding(const ReadReply& reply) {
    if (reply.data[0] == KeyCodeTable::NoKey) return;
    const auto key = KeyCodeTable::keyNumber(reply.data[0]);
    if (!key) return;
    model_.bindings[reply.address - MemoryMap::BindingsStart] = *key;
    saves_.modelChanged(read_);
}

void Transfer::collectReply(const ReadReply& reply) {
    // Only the reply to the address asked for counts, so strays and duplicates cannot shift a
    // record.
    if (reply.address != read_.collector.nextAddress()) return;
    read_.collector.collect(reply.data, model_);
}

void Transfer::takeStatus(const StatusReply& status) {
    if (unanswered_ == MemoryMap::StatusQueryAddress) unanswered_.reset();
    io_.view.showFanRunning(status.fanRunning);
}

// ---- the keyboard and the session ---------------------------------------------------------

void Transfer::keyboardArrived() {
    io_.view.closePlugInNotice();
    keyboardPresent_ = true;
    keyboardGone_ = false;
    if (preview_.releaseOwed) write(MemoryMap::PreviewControlCommand, PreviewRelease);
    preview_.releaseOwed = false;
    if (preview_.state != LightPreview::State::Off) previewAgain();
    readBackStart_.stop();
    statusQuery_.start(PacedStep::QueryStatus, now_);
    io_.progress.setCaption(ConnectingCaption);
    // Without the store file the model holds none of the keyboard's configuration: only a
    // read-back gives it.
    if (readBackFlag_ == 0 && !io_.store.loadStore()) readBackFlag_ = 1;
    if (readBackFlag_ != 0) {
        io_.view.setLocked(true);
        io_.progress.show(false);
    }
    scheduleChanged();
}

void Transfer::keyboardLeft() {
    readBackFlag_ = 1;
    // Before anything below reaches a save point with the cleared keys.
    uploadEnd_.voided = true;
    voidRead();
    statusQuery_.stop();
    readBackStart_.stop();
    write_.end();
    io_.view.stopStopwatch();
    keyboardPresent_ = false;
    keyboardGone_ = true;
    unanswered_.reset();
    model_.clearAllKeys();
    io_.progress.reset();
    io_.view.setLocked(true);
    // This closes the progress of an upload, whose key area stopped above.
    io_.progress.close();
    io_.view.showPlugInNotice();
    scheduleChanged();
}

// The key area stops; the binding and lighting reads run on into nothing and save nothing.
void Transfer::voidRead() {
    switch (read_.phase) {
        case ReadPhase::Completed:
        case ReadPhase::Stopped:
            read_.phase = ReadPhase::Stopped;
            return;
        case ReadPhase::Keys:
            return stopReadBack();
        case ReadPhase::Bindings:
        case ReadPhase::Lights:
        case ReadPhase::LightsOnly:
            read_.voided = true;
            return;
    }
}

void Transfer::sessionConnected() {
    sessionActive_ = true;
    readBackFlag_ = 1;
    if (keyboardPresent_) {
        io_.view.setLocked(true);
        io_.progress.show(false);
        statusQuery_.start(PacedStep::QueryStatus, now_);
    } else {
        io_.progress.close();
    }
    scheduleChanged();
}

void Transfer::sessionDisconnected() {
    sessionActive_ = false;
    io_.progress.close();
    // The read-back stops at whatever step it is, the pause before it included; the next
    // connect starts it over.
    readBackStart_.stop();
    if (read_.readBack()) stopReadBack();
    scheduleChanged();
}

void Transfer::queryStatus() {
    statusQuery_.stop();
    io_.view.startInputWatch();
    io_.keyboard.send(ReadCollection, CommandReport::statusQuery());
    unanswered_ = MemoryMap::StatusQueryAddress;
    if (readBackDue()) {
        if (keyboardPresent_) io_.view.refresh();
        readBackStart_.start(PacedStep::StartReadBack, now_);
        return;
    }
    io_.view.setLocked(false);
    io_.progress.close();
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
