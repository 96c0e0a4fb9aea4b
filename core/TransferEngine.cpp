/*
 * Moves the model to the keyboard and back one paced step at a time, driven by the timer ticks
 * handed to tick(). An upload writes the current profile's key area one write per SetEEPROMTime
 * tick, then sends its bindings as a burst, then writes its lighting on UploadTimer ticks. A
 * read-back reads the key area through collector_, retrying each address until the matching reply
 * arrives, then reads bindings on GetdataTimer ticks and lighting on Timer2 ticks. A reset clears
 * the profile, runs an upload, and finishes from closeProgress once the key-area phase ends.
 * Writes that run past the model's areas take their bytes from carry_, the last values read at
 * those addresses.
 */
#include "core/TransferEngine.h"

#include <algorithm>

#include "core/KeyCodeTable.h"
#include "core/LaunchPaths.h"

namespace stormcrest::core {
namespace {

// Progress-bar distance between picture segments during an upload; see advanceUploadPictures.
constexpr int UploadStepSize = 71;
// Collector-offset distance between picture segments during a read-back; see advanceReadPictures.
constexpr int ReadStepSize = 358;
// One bar step per report, so each stepIt matches one write or read.
constexpr int ProgressStep = static_cast<int>(MemoryMap::WriteLength);
constexpr int UploadCaption = 34;
// Binding writes an upload sends, and a reset sends afterwards.
constexpr std::size_t UploadBindingWrites = 5;
constexpr std::size_t ResetBindingWrites = 4;
constexpr std::size_t LightReadCount = ProfileCount;
// Pause Timer3 waits between the start-up status query and the read-back.
constexpr int ReadBackDelayMs = 2000;
// Sent to PreviewControlCommand once the lighting write is done.
constexpr CommandReport::Data PreviewRelease{1, 0, 0, 0, 0};
// The lighting a reset profile is given before its upload.
constexpr TLightSettings ResetLight{255, 0, 0, 1, 3, {}};

}  // namespace

// model_ is a reference, so the model must outlive the engine.
TransferEngine::TransferEngine(KeyboardModel& model, TransferServices services)
    : model_(model), io_(services) {}

void TransferEngine::tick(TimerId timer) {
    // A tick that arrives after its timer was disabled is dropped, so a late expiry sends no extra
    // report.
    if (!timers_.enabled(timer)) return;
    switch (timer) {
        case TimerId::SetEEPROMTime:
            return SetEEPROMTimeTimer();
        case TimerId::UploadTimer:
            return UploadTimerTimer();
        case TimerId::GetEEPROMTime:
            return GetEEPROMTimeTimer();
        case TimerId::GetdataTimer:
            return GetdataTimerTimer();
        case TimerId::Timer3:
            return Timer3Timer();
        case TimerId::FanTimer:
            return FanTimerTimer();
        case TimerId::Timer2:
            return Timer2Timer();
    }
}

// ---- upload -------------------------------------------------------------------------------

void TransferEngine::bsSkinButtonSetDataClick() {
    // Nothing changes when refused: while the start-up FanTimer is pending, or when the
    // shared-folder check fails; uploadModal_ keeps its value, which bsSkinButtonResetClick
    // checks.
    if (timers_.enabled(TimerId::FanTimer)) return;
    if (!io_.sharedFolder.launchPathFileFound()) return;
    const std::size_t profile = startUpload();
    copyUploadImage(profile);
    prepareUploadProgress();
    // Enabled only after the offsets, image and progress are set, so the first tick finds them
    // ready.
    timers_.enable(TimerId::SetEEPROMTime);
    model_.modified = false;
    io_.progress.setCaption(io_.window.languageString(UploadCaption));
    // Tells closeProgress that this dialog's close ends an upload's wait, where a pending reset
    // continues.
    uploadModal_ = true;
    io_.progress.show(true);
}

// Profile p spans key-area offsets [ProfileAreaSize*p, ProfileAreaSize*(p+1)), e.g. profile 2 runs
// from 2*ProfileAreaSize up to 3*ProfileAreaSize.
std::size_t TransferEngine::startUpload() {
    const std::size_t profile = model_.takeCurrentProfile();
    LaunchPaths::writeAtUpload(model_, profile, io_.launchPaths);
    model_.launchPathsFromFile = false;
    uploadOffset_ = MemoryMap::ProfileAreaSize * profile;
    uploadEnd_ = uploadOffset_ + MemoryMap::ProfileAreaSize;
    stepSize_ = UploadStepSize;
    return profile;
}

void TransferEngine::copyUploadImage(std::size_t profile) {
    // Slot s of profile p starts at ProfileAreaSize*p + TKeyRecord::Size*s; other profiles keep
    // whatever earlier uploads placed, or zero.
    const auto place = [this](SlotAddress at) {
        const auto& record = model_.slot(at).keyRecord.bytes;
        const std::size_t start =
            MemoryMap::ProfileAreaSize * at.profile + TKeyRecord::Size * at.slot;
        std::copy(record.begin(), record.end(),
                  uploadImage_.begin() + static_cast<std::ptrdiff_t>(start));
    };
    for (std::size_t s = 0; s < SlotCount; ++s) place({profile, s});
    // The profile's last write carries the next profile's first byte: send its current value.
    if (profile + 1 < ProfileCount) place({profile + 1, 0});
}

void TransferEngine::prepareUploadProgress() {
    resetProgressPictures();
    io_.progress.setRange(0, static_cast<int>(MemoryMap::ProfileAreaSize), ProgressStep);
    io_.progress.setPosition(0);
    // 1 matches the segment resetProgressPictures has already shown.
    imageIndex_ = 1;
}

void TransferEngine::SetEEPROMTimeTimer() {
    // The tick that reaches the end sends nothing; it only finishes. Since the offset grows by
    // WriteLength, the last write may reach past uploadEnd_.
    if (uploadOffset_ >= uploadEnd_) return finishKeyAreaUpload();
    write(static_cast<std::uint16_t>(MemoryMap::KeyAreaStart + uploadOffset_),
          uploadBytes(uploadOffset_));
    advanceUploadPictures();
    io_.progress.stepIt();
    uploadOffset_ += MemoryMap::WriteLength;
}

CommandReport::Data TransferEngine::uploadBytes(std::size_t offset) const {
    CommandReport::Data data{};
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::size_t at = offset + i;
        // Past the key area (only after the last profile) the write repeats what was last read
        // there.
        data[i] = at < uploadImage_.size()
                      ? uploadImage_[at]
                      : carry_.at(static_cast<std::uint16_t>(MemoryMap::KeyAreaStart + at));
    }
    return data;
}

void TransferEngine::advanceUploadPictures() {
    // E.g. with imageIndex_ 3, nothing happens until position exceeds 71*3 = 213; then segment 3
    // shows and the index becomes 4. Past SegmentCount the index keeps counting without showing
    // anything.
    if (io_.progress.position() <= stepSize_ * imageIndex_) return;
    if (imageIndex_ <= ProgressDialog::SegmentCount) {
        io_.progress.setSegmentVisible(imageIndex_, true);
    }
    ++imageIndex_;
}

void TransferEngine::finishKeyAreaUpload() {
    // Bindings and the lighting timer start before the dialog closes, so a pending reset's binding
    // writes go out after the upload's.
    UploadData11_14thClick();
    timers_.disable(TimerId::SetEEPROMTime);
    io_.window.setEnabled(true);
    io_.progress.setPosition(0);
    imageIndex_ = 1;
    closeProgress();
}

void TransferEngine::UploadData11_14thClick() {
    const std::size_t profile = model_.takeCurrentProfile();
    rebuildPackedLighting();
    // Profile 5's writes would run past the bindings after its fourth.
    const bool last = profile + 1 == ProfileCount;
    sendBindingWrites(profile, last ? UploadBindingWrites - 1 : UploadBindingWrites);
    // lightOffset_ is 1-based. It starts at L*p+1 with the end at L*p+L (L =
    // LightBytesPerProfile), and each write adds L. So UploadTimerTimer sends one lighting write
    // and finishes on the following tick.
    lightOffset_ = LightBytesPerProfile * profile + 1;
    lightEnd_ = LightBytesPerProfile * profile + LightBytesPerProfile;
    timers_.enable(TimerId::UploadTimer);
}

void TransferEngine::rebuildPackedLighting() {
    // Every profile is repacked, though only the current profile's group is sent; each takes L
    // bytes from L*p, colours narrowed to one byte.
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        const TLightSettings& light = model_.config.profiles[p].light;
        auto* group = &packedLighting_[LightBytesPerProfile * p];
        group[0] = static_cast<std::uint8_t>(light.red);
        group[1] = static_cast<std::uint8_t>(light.green);
        group[2] = static_cast<std::uint8_t>(light.blue);
        group[3] = light.logo;
        group[4] = light.level;
    }
}

void TransferEngine::sendBindingWrites(std::size_t profile, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Write i covers entries first..first+size-1, so consecutive writes overlap, each shifted
        // by one entry.
        const std::size_t first = BindingsPerProfile * profile + i;
        CommandReport::Data data{};
        for (std::size_t j = 0; j < data.size(); ++j) data[j] = bindingByte(first + j);
        write(MemoryMap::bindingAddress(profile, i), data);
    }
}

std::uint8_t TransferEngine::bindingByte(std::size_t entry) const {
    // Model entries are sent as device codes; entries beyond the model's list repeat the bytes
    // last read at BindingsStart+entry.
    if (entry < model_.bindings.size()) return KeyCodeTable::deviceCode(model_.bindings[entry]);
    return carry_.at(static_cast<std::uint16_t>(MemoryMap::BindingsStart + entry));
}

void TransferEngine::UploadTimerTimer() {
    // The tick after the one write disables the timer, saves the store and releases the preview.
    if (lightOffset_ > lightEnd_) {
        timers_.disable(TimerId::UploadTimer);
        io_.store.saveStore();
        write(MemoryMap::PreviewControlCommand, PreviewRelease);
        return;
    }
    CommandReport::Data data{};
    // lightOffset_ is 1-based; the packed array is 0-based.
    std::copy_n(packedLighting_.begin() + static_cast<std::ptrdiff_t>(lightOffset_ - 1),
                data.size(), data.begin());
    write(static_cast<std::uint16_t>(MemoryMap::LightingStart + lightOffset_ - 1), data);
    lightOffset_ += LightBytesPerProfile;
}

// ---- read-back ----------------------------------------------------------------------------

void TransferEngine::bsSkinButtonGetEEDataClick() {
    // collectReply only accepts replies while downloading is set, and the collector restarts from
    // its first address.
    flags_.downloading = true;
    collector_.start();
    // Segment 1 is left as it is.
    for (int segment = 2; segment <= ProgressDialog::SegmentCount; ++segment) {
        io_.progress.setSegmentVisible(segment, false);
    }
    io_.progress.setRange(0, static_cast<int>(MemoryMap::KeyAreaSize), ProgressStep);
    io_.progress.setPosition(0);
    stepSize_ = ReadStepSize;
    imageIndex_ = 1;
    timers_.enable(TimerId::GetEEPROMTime);
}

void TransferEngine::GetEEPROMTimeTimer() {
    // The collector advances only when collectReply accepts a reply, so a tick without one asks
    // for the same address again.
    if (collector_.complete()) return finishReadBack();
    // Without a reply the offset stays, so the same read goes out again.
    read(collector_.nextAddress());
    advanceReadPictures();
    io_.progress.stepIt();
}

void TransferEngine::advanceReadPictures() {
    // Driven by the collector's offset, not the bar. E.g. offset 359 > 358*1 shows segment 2. From
    // index LastSegment-1 on, only the last segment is shown.
    if (static_cast<int>(collector_.offset()) <= stepSize_ * imageIndex_) return;
    constexpr int LastSegment = ProgressDialog::SegmentCount;
    if (imageIndex_ < LastSegment - 1) {
        io_.progress.setSegmentVisible(imageIndex_ + 1, true);
    } else if (imageIndex_ <= LastSegment) {
        io_.progress.setSegmentVisible(LastSegment, true);
    }
    ++imageIndex_;
}

void TransferEngine::collectReply(const ReadReply& reply) {
    if (!flags_.downloading) return;
    if (reply.address != collector_.nextAddress()) return;
    collector_.collect(reply.data, model_);
}

void TransferEngine::finishReadBack() {
    // Stopped first, so replies and ticks that come after it are ignored during the steps below.
    stopReadBack();
    model_.deriveFunctionCodes();
    io_.window.refreshView();
    Getdata1Click();
    io_.window.setEnabled(true);
    closeProgress();
    // The memory has now been read, so the flag is cleared both in memory and where it is stored.
    flags_.apFlag = 0;
    io_.apFlag.storeApFlagZero();
    // With no current profile, one is taken and shown once the data is in.
    if (model_.currentProfile == KeyboardModel::NoProfile) {
        model_.takeCurrentProfile();
        model_.deriveFunctionCodes();
        io_.window.refreshView();
    }
}

void TransferEngine::stopReadBack() {
    timers_.disable(TimerId::GetEEPROMTime);
    flags_.downloading = false;
}

void TransferEngine::Getdata1Click() {
    // 1-based: ticks read BindingsStart+0 through BindingsStart+BindingCount-1, then hand over to
    // the lighting reads.
    bindingIndex_ = 1;
    timers_.enable(TimerId::GetdataTimer);
}

void TransferEngine::GetdataTimerTimer() {
    if (bindingIndex_ > MemoryMap::BindingCount) {
        timers_.disable(TimerId::GetdataTimer);
        GetLightBtnClick();
        return;
    }
    read(static_cast<std::uint16_t>(MemoryMap::BindingsStart + bindingIndex_ - 1));
    ++bindingIndex_;
}

void TransferEngine::GetLightBtnClick() {
    lightReadPosition_ = 1;
    timers_.enable(TimerId::Timer2);
}

void TransferEngine::Timer2Timer() {
    // Reads go to positions 1, L+1, ..., L*(LightReadCount-1)+1, one per profile. The conversion
    // runs on the tick after the last read, without checking that replies came.
    const std::size_t lastRead = LightBytesPerProfile * (LightReadCount - 1) + 1;
    if (lightReadPosition_ <= lastRead) {
        read(static_cast<std::uint16_t>(MemoryMap::LightingStart + lightReadPosition_ - 1));
        lightReadPosition_ += LightBytesPerProfile;
        return;
    }
    timers_.disable(TimerId::Timer2);
    model_.setLightSettingsFromBytes();
}

// ---- reset --------------------------------------------------------------------------------

void TransferEngine::bsSkinButtonResetClick() {
    // Declining leaves everything untouched.
    if (!io_.window.confirmReset()) return;
    const std::size_t profile = model_.takeCurrentProfile();
    model_.clearKeys(profile);
    for (std::size_t s = 0; s < SlotCount; ++s) io_.window.clearSlotCaption(s);
    model_.config.profiles[profile].light = ResetLight;
    // Set before the upload starts, so the close at the end of its key-area phase finishes the
    // reset.
    pendingReset_ = profile;
    bsSkinButtonSetDataClick();
    // An upload that did not start returns at once, and so does the wait for it.
    if (!uploadModal_) finishReset(profile);
}

void TransferEngine::finishReset(std::size_t profile) {
    // Cleared first, so a later closeProgress cannot run the reset again.
    pendingReset_.reset();
    // Hotkeys are zeroed in the model before the binding writes read them.
    for (std::size_t k = 0; k < BindingsPerProfile; ++k) model_.bindHotkey(profile, k, 0);
    sendBindingWrites(profile, ResetBindingWrites);
    io_.store.saveStore();
}

void TransferEngine::closeProgress() {
    // The dialog always closes. Only the first close after an upload clears uploadModal_ and runs
    // a pending reset; read-back and start-up closes stop there.
    io_.progress.close();
    if (!uploadModal_) return;
    uploadModal_ = false;
    if (pendingReset_) finishReset(*pendingReset_);
}

void TransferEngine::resetProgressPictures() {
    io_.progress.setSegmentVisible(1, true);
    for (int segment = 2; segment <= ProgressDialog::SegmentCount; ++segment) {
        io_.progress.setSegmentVisible(segment, false);
    }
}

// ---- start-up -----------------------------------------------------------------------------

void TransferEngine::FanTimerTimer() {
    // One-shot: disabled before anything else, so each start-up check runs once.
    timers_.disable(TimerId::FanTimer);
    io_.window.startRawtap();
    io_.keyboard.send(ReadCollection, CommandReport::statusQuery());
    // Only a session that has flagged the memory untrusted waits for Timer3's read-back; the
    // window stays disabled and the dialog open until finishReadBack.
    if (flags_.sessionActive && flags_.apFlag == 1) {
        if (flags_.deviceArrived) io_.window.refreshView();
        timers_.setInterval(TimerId::Timer3, ReadBackDelayMs);
        timers_.enable(TimerId::Timer3);
        return;
    }
    io_.window.setEnabled(true);
    closeProgress();
}

void TransferEngine::Timer3Timer() {
    // One-shot, like FanTimer.
    timers_.disable(TimerId::Timer3);
    bsSkinButtonGetEEDataClick();
}

// ---- reports ------------------------------------------------------------------------------

void TransferEngine::write(std::uint16_t address, const CommandReport::Data& data) {
    io_.keyboard.send(WriteCollection, CommandReport::write(address, data));
}

void TransferEngine::read(std::uint16_t address) {
    io_.keyboard.send(ReadCollection, CommandReport::read(address));
}

}  // namespace stormcrest::core
