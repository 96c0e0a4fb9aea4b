#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/CarryBytes.h"
#include "core/DecodedInputReport.h"
#include "core/EditSession.h"
#include "core/HidCollection.h"
#include "core/InputReportDecoder.h"
#include "core/KeyboardModel.h"
#include "core/PacedSteps.h"
#include "core/ReplyCollector.h"
#include "core/StoreSaves.h"
#include "core/TransferPhase.h"
#include "core/TransferServices.h"
#include "core/TransferTime.h"
#include "core/UploadImage.h"

namespace stormcrest::core {

// Moves the model to and from the keyboard's memory, one report per paced step: the upload of
// the current profile, the read-back of the whole memory, the reset of a profile, the status step
// that decides at start-up whether the memory must be read back, and the reaction to the keyboard
// and the session coming and going.
//
// It is told the time (advance) and says when it next needs to be told (nextTick). An event takes
// effect at the time last given, so a caller brings the time up to date before handing one in.
class Transfer {
  public:
    using ReportBytes = std::array<std::uint8_t, 8>;

    Transfer(EditSession& session, TransferServices services, std::uint16_t keyboardProductId);

    // Jobs. An upload is ignored while the status step is due or the launch-path file cannot be
    // located. A reset is asked for once the user has confirmed it.
    void startUpload();
    void startReadBack();
    void resetProfile();
    void startLightRead();

    void keyboardArrived();
    void keyboardLeft();
    void sessionConnected();
    void sessionDisconnected();
    // Every input report of any device the program watches, the report identifier first.
    // Returns what the report said.
    DecodedInputReport inputReport(std::uint16_t productId, HidCollection source,
                                   const ReportBytes& bytes);
    // Runs every paced step due by now, in the order they fell due.
    void advance(TransferTime now);

    // 1: the keyboard's memory must be read back before the model can be trusted; 0: the store
    // file is current. As stored in the settings when the program starts.
    void setReadBackFlag(std::int32_t flag) { readBackFlag_ = flag; }

    std::int32_t readBackFlag() const { return readBackFlag_; }
    bool keyboardPresent() const { return keyboardPresent_; }
    TransferPhase phase() const;
    // When advance is next needed; none while nothing is paced.
    std::optional<TransferTime> nextTick() const { return steps_.next(); }
    // A read or the status query went out and its reply has not come yet.
    bool awaitingReply() const { return unanswered_.has_value(); }
    // Called after every event, when the next tick or the awaited reply may have changed.
    void setScheduleListener(std::function<void()> listener) { listener_ = std::move(listener); }

  private:
    void run(PacedStep step);
    void scheduleChanged() const;

    // upload
    void beginUpload();
    void writeNextKeys();
    void finishKeyArea();
    void writeBindingsAndLightsOf(std::size_t profile);
    void writeLights();
    void sendBindingWrites(std::size_t profile, std::size_t count);
    std::uint8_t bindingByte(std::size_t entry) const;
    void finishReset(std::size_t profile);
    void closeProgress();

    // read-back
    void beginReadBack();
    void readNextKeys();
    void finishReadBack();
    void stopReadBack();
    void startBindingRead();
    void readNextBinding();
    void beginLightRead();
    void readNextLights();
    void finishLightRead();

    // the keyboard's replies
    void takeReply(const ReadReply& reply);
    void storeLighting(const ReadReply& reply);
    void storeBinding(const ReadReply& reply);
    void collectReply(const ReadReply& reply);
    void takeStatus(const StatusReply& status);

    // the status step
    void queryStatus();
    bool readBackDue() const { return sessionActive_ && readBackFlag_ == 1; }

    void write(std::uint16_t address, const CommandReport::Data& data);
    void read(std::uint16_t address);

    EditSession& session_;
    KeyboardModel& model_;
    TransferServices io_;
    StoreSaves saves_;
    InputReportDecoder decoder_;
    PacedSteps steps_;
    TransferTime now_{0};
    std::function<void()> listener_;

    bool keyboardPresent_ = false;
    bool sessionActive_ = true;
    std::int32_t readBackFlag_ = 0;
    std::optional<std::uint16_t> unanswered_;

    UploadImage uploadImage_;
    std::size_t writeOffset_ = 0;
    std::size_t writeEnd_ = 0;
    std::optional<CommandReport::Data> lightsToWrite_;
    std::uint16_t lightsAddress_ = 0;
    // The blocking progress of an upload is up; closing it lets a pending reset finish.
    bool uploadProgressOpen_ = false;
    std::optional<std::size_t> resetAfterKeys_;

    ReplyCollector collector_;
    CarryBytes carry_;
    std::size_t bindingIndex_ = 1;
    std::size_t lightReadPosition_ = 1;
    // The lighting read under way follows a read-back's key area.
    bool keysReadBack_ = false;
};

}  // namespace stormcrest::core
