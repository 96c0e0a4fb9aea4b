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
#include "core/LightPreview.h"
#include "core/LightingWrite.h"
#include "core/Pace.h"
#include "core/ReadJob.h"
#include "core/StoreSaves.h"
#include "core/TransferPhase.h"
#include "core/TransferServices.h"
#include "core/TransferTime.h"
#include "core/UploadImage.h"
#include "core/WriteJob.h"

namespace stormcrest::core {

// Moves the model to and from the keyboard's memory, one report per paced step: the upload of
// the current profile, the read-back of the whole memory, the reset of a profile, the status step
// that decides at start-up whether the memory must be read back, the lighting preview, and the
// reaction to the keyboard and the session coming and going.
//
// Each job holds its own phase and pace. Jobs that overlap are held side by side: the key-area
// write of an upload or a reset, the end of the last upload, the read under way, a read-back due
// to start, the status step and the preview; each event moves each of them on by its phase.
//
// It is told the time (advance) and says when it next needs to be told (nextTick). An event takes
// effect at the time last given, so a caller brings the time up to date before handing one in.
class Transfer {
  public:
    using ReportBytes = std::array<std::uint8_t, 8>;

    Transfer(EditSession& session, TransferServices services, std::uint16_t keyboardProductId);

    // Jobs. An upload is ignored while the status step is due or the launch-path file cannot be
    // located, and refused (the view told why) when the profile's launch paths cannot be written
    // or the store file could not be saved at its end; a refused reset changes nothing. A reset
    // is asked for once the user has confirmed it. A lighting read asked for
    // during a read-back is the read-back's own, which follows its bindings.
    void startUpload();
    void startReadBack();
    // The key area of one profile (0..4), then every binding and the lighting, as a read-back
    // reads them, to compare; being only a part of the memory, nothing it reads is saved and the
    // read-back flag stays as it is.
    void startProfileReadBack(std::size_t profile);
    void resetProfile();
    void startLightRead();

    // The lighting preview of one profile, while its lighting is edited. Shown, the keyboard
    // previews the profile and every profile's lighting is read; once the readings are in the
    // model, the keyboard shows the profile's colour, logo light and level, and the ready
    // listener is called. Apply and the logo light are ignored unless the preview is editable.
    void showLightPreview(std::size_t profile);
    // A colour to try, with the profile's level; the model keeps its own colour.
    void applyLightPreview(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void switchLogoLight(bool on);
    // The release goes out once, at once or, while the keyboard is away, when it comes back.
    void closeLightPreview();
    // The readings are shown and no other job runs, so the preview's writes cannot fall among
    // another job's reports.
    bool previewEditable() const;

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
    const LightPreview& lightPreview() const { return preview_; }
    // When advance is next needed; none while nothing is paced.
    std::optional<TransferTime> nextTick() const;
    // A read or the status query went out and its reply has not come yet.
    bool awaitingReply() const { return unanswered_.has_value(); }
    // Called after every event, when the next tick or the awaited reply may have changed.
    void setScheduleListener(std::function<void()> listener) { listener_ = std::move(listener); }
    // Called when the preview's readings are in the model and shown on the keyboard.
    void setPreviewReadyListener(std::function<void()> listener) {
        previewReady_ = std::move(listener);
    }
    // Called after every event and step, when the jobs and so previewEditable may have changed.
    void setJobsListener(std::function<void()> listener) { jobsListener_ = std::move(listener); }

  private:
    template <typename Self>
    static auto pacesOf(Self& self);
    Pace* firstDue(TransferTime now);
    void run(PacedStep step);
    void scheduleChanged() const;

    // upload and reset
    // Not while the status step is due, nor without the launch-path file; nothing is said.
    bool uploadIgnored() const;
    // False, with the view told why, when the upload must not start.
    bool keepFilesInStep(std::size_t profile);
    void beginKeyArea(WriteJob::Kind kind, std::size_t profile);
    void writeNextKeys();
    void finishKeyArea();
    void writeBindingsAndLightsOf(std::size_t profile);
    void writeUploadEnd();
    void sendBindingWrites(std::size_t profile, std::size_t count);
    std::uint8_t bindingByte(std::size_t entry) const;
    void finishReset(std::size_t profile);

    // read-back and lighting read
    void beginReadBack();
    void readNextKeys();
    void finishKeyRead();
    void readNextBinding();
    void requestLightRead();
    void readNextLights();
    void finishLightRead();
    void stopReadBack();

    // the preview
    void showPreviewReadings();
    void previewAgain();
    void applyLightReadings();

    // the keyboard's replies
    void takeReply(const ReadReply& reply);
    void storeLighting(const ReadReply& reply);
    void storeBinding(const ReadReply& reply);
    void collectReply(const ReadReply& reply);
    void takeStatus(const StatusReply& status);

    // the keyboard and the session
    void voidRead();
    void queryStatus();
    bool readBackDue() const { return sessionActive_ && readBackFlag_ == 1; }

    void write(std::uint16_t address, const CommandReport::Data& data);
    void read(std::uint16_t address);

    EditSession& session_;
    KeyboardModel& model_;
    TransferServices io_;
    StoreSaves saves_;
    InputReportDecoder decoder_;
    TransferTime now_{0};
    std::function<void()> listener_;
    std::function<void()> previewReady_;
    std::function<void()> jobsListener_;

    // Facts from outside.
    bool keyboardPresent_ = false;
    // Told that the keyboard left, and not yet that it came back.
    bool keyboardGone_ = false;
    bool sessionActive_ = true;
    std::int32_t readBackFlag_ = 0;
    std::optional<std::uint16_t> unanswered_;

    // The jobs.
    WriteJob write_;
    LightingWrite uploadEnd_;
    ReadJob read_;
    Pace readBackStart_;  // a read-back due once the pause after the status query ends
    Pace statusQuery_;    // the status step, due once its pause ends
    LightPreview preview_;

    UploadImage uploadImage_;
    CarryBytes carry_;
};

}  // namespace stormcrest::core
