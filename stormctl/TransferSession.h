#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "client/DeviceKeyboard.h"
#include "client/KeyboardClient.h"
#include "client/KeyboardEvents.h"
#include "core/ConfigurationImage.h"
#include "core/DecodedInputReport.h"
#include "core/EditSession.h"
#include "core/KeyboardModel.h"
#include "core/Transfer.h"
#include "stormctl/CommandDeadline.h"
#include "stormctl/CommandLineServices.h"
#include "stormctl/TerminalProgress.h"
#include "suite/SharedLaunchPaths.h"
#include "suite/TimerDriver.h"

namespace stormctl {

// One transfer with the keyboard through Hidlink and Rawtap, driven by the same transfer as the
// configuration program, at the keyboard's own pace (STORMCTL_PACE=fast: as fast as it answers,
// for tests). The start-up step belongs to the configuration program: the transfer only hears of
// the keyboard when it goes away. Every wait sleeps in the event loop until the next event, the
// transfer's next tick or the command's deadline. Needs a QCoreApplication.
class TransferSession : public QObject, private client::KeyboardEvents {
  public:
    TransferSession(std::ostream& progressOut, const CommandDeadline& deadline);
    ~TransferSession() override;

    // Each returns an empty string on success, else what went wrong.
    std::string connect();
    // Writes a profile file's image into profile `profile` (0..4) and leaves every other area of
    // the keyboard as it was.
    std::string upload(const stormcrest::core::ConfigurationImage& part, std::size_t profile);
    // Reads the whole memory into the model.
    std::string readBack();
    // Reads one profile's keys (0..4), every binding and the lighting into the model.
    std::string readProfileBack(std::size_t profile);

    const stormcrest::core::KeyboardModel& model() const { return model_; }
    suite::TimerDriver& timerDriver() { return timers_; }

    bool event(QEvent* event) override;

  private:
    stormcrest::core::Transfer& transfer() { return timers_.upToDate(); }
    // client::KeyboardEvents: the tool watches no session, and the start-up step is the
    // configuration program's.
    void hidInput(std::uintptr_t source, std::intptr_t bytes) override;
    void devicePresent() override { present_ = true; }
    void deviceAbsent() override;
    void sessionChange(std::uintptr_t) override {}
    // Empty once the reply has come, else what went wrong.
    std::string readOnce(std::uint16_t address);
    std::string preserveNeighbours(std::size_t profile);
    // Runs the event loop until the transfer has nothing more to do.
    std::string runToEnd();
    // Runs the event loop until the condition holds (true) or the limit or the deadline passes.
    template <typename Condition>
    bool waitFor(Condition condition, CommandDeadline::Clock::time_point limit);
    template <typename Condition>
    bool waitFor(Condition condition, std::chrono::milliseconds limit) {
        return waitFor(condition, CommandDeadline::Clock::now() + limit);
    }

    CommandDeadline deadline_;
    stormcrest::core::KeyboardModel model_;
    stormcrest::core::EditSession session_{model_};
    client::DeviceKeyboard devices_;
    client::KeyboardClient keyboard_{
        *this, devices_, [this]() -> stormcrest::core::Transfer& { return transfer(); }};
    CommandLineServices services_{keyboard_};
    TerminalProgress progress_;
    // Launch paths of an uploaded profile go where the programs that start them look.
    suite::SharedLaunchPaths launchPaths_;
    stormcrest::core::Transfer transfer_;
    suite::TimerDriver timers_;
    bool present_ = false;
    bool absent_ = false;
    std::optional<stormcrest::core::ReadReply> lastReply_;
};

}  // namespace stormctl
