#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/CarryBytes.h"
#include "core/DecodedInputReport.h"
#include "core/KeyboardModel.h"
#include "core/MemoryMap.h"
#include "core/ReplyCollector.h"
#include "core/TimerId.h"
#include "core/TransferFlags.h"
#include "core/TransferServices.h"
#include "core/TransferTimers.h"

namespace stormcrest::core {

// Moves the model to and from the keyboard's memory one report per timer tick: the upload of
// the current profile, the read-back of the whole memory, the reset of a profile and the start-up
// decision. It never waits: the caller runs the timers it enables and hands in their ticks, and
// the notification handling hands in the keyboard's read replies.
class TransferEngine {
  public:
    TransferEngine(KeyboardModel& model, TransferServices services);

    TransferTimers& timers() { return timers_; }
    const TransferTimers& timers() const { return timers_; }
    bool enabled(TimerId timer) const { return timers_.enabled(timer); }
    int interval(TimerId timer) const { return timers_.interval(timer); }
    // Ticks of a timer that is not enabled are ignored.
    void tick(TimerId timer);

    TransferFlags& flags() { return flags_; }
    const TransferFlags& flags() const { return flags_; }

    // Upload of the current profile: key area, then bindings and lighting.
    void bsSkinButtonSetDataClick();
    void SetEEPROMTimeTimer();
    void UploadData11_14thClick();
    void UploadTimerTimer();

    // Read-back of the key area, then the bindings, then the lighting.
    void bsSkinButtonGetEEDataClick();
    void GetEEPROMTimeTimer();
    void Getdata1Click();
    void GetdataTimerTimer();
    void GetLightBtnClick();
    void Timer2Timer();

    // Reset of the current profile; its last step follows the key-area phase of its upload.
    void bsSkinButtonResetClick();

    // Start-up: status query, then the read-back when one is due.
    void FanTimerTimer();
    void Timer3Timer();

    // Every read reply of the keyboard: kept where writes spill past the model's areas.
    void rememberReadReply(const ReadReply& reply) { carry_.remember(reply); }
    // While downloading: only the reply to the address asked for counts, so strays and
    // duplicates cannot shift a record.
    void collectReply(const ReadReply& reply);
    // Ends the key-area read-back; the next one starts from the beginning.
    void stopReadBack();
    // Closing the dialog ends the modal wait of an upload, where a pending reset continues.
    void closeProgress();
    // img1 visible, img2..img8 hidden.
    void resetProgressPictures();

  private:
    std::size_t startUpload();
    void copyUploadImage(std::size_t profile);
    void prepareUploadProgress();
    void finishKeyAreaUpload();
    CommandReport::Data uploadBytes(std::size_t offset) const;
    void advanceUploadPictures();
    void advanceReadPictures();
    void finishReadBack();
    void rebuildPackedLighting();
    void sendBindingWrites(std::size_t profile, std::size_t count);
    std::uint8_t bindingByte(std::size_t entry) const;
    void finishReset(std::size_t profile);
    void write(std::uint16_t address, const CommandReport::Data& data);
    void read(std::uint16_t address);

    KeyboardModel& model_;
    TransferServices io_;
    TransferTimers timers_;
    TransferFlags flags_;
    ReplyCollector collector_;
    CarryBytes carry_;

    std::array<std::uint8_t, MemoryMap::KeyAreaSize> uploadImage_{};
    std::array<std::uint8_t, MemoryMap::LightingSize> packedLighting_{};
    std::size_t uploadOffset_ = 0;
    std::size_t uploadEnd_ = 0;
    int stepSize_ = 0;
    int imageIndex_ = 1;
    std::size_t lightOffset_ = 0;
    std::size_t lightEnd_ = 0;
    std::size_t bindingIndex_ = 1;
    std::size_t lightReadPosition_ = 1;
    bool uploadModal_ = false;
    std::optional<std::size_t> pendingReset_;
};

}  // namespace stormcrest::core
