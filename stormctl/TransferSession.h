#pragma once

#include <QObject>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "core/ConfigurationImage.h"
#include "core/DecodedInputReport.h"
#include "core/KeyboardModel.h"
#include "core/Transfer.h"
#include "stormctl/CommandLineServices.h"
#include "stormctl/TerminalProgress.h"
#include "suite/SharedLaunchPaths.h"
#include "suite/TimerDriver.h"

namespace stormctl {

// One transfer with the keyboard through Hidlink and Rawtap, driven by the same transfer as the
// configuration program, at the keyboard's own pace (STORMCTL_PACE=fast: as fast as it answers,
// for tests). The start-up step belongs to the configuration program: the transfer only hears of
// the keyboard when it goes away. Needs a QCoreApplication.
class TransferSession : public QObject {
  public:
    TransferSession(std::ostream& progressOut, std::chrono::seconds timeout);
    ~TransferSession() override;

    // Each returns an empty string on success, else what went wrong.
    std::string connect();
    // Writes profile `profile` (0..4) of the image (a profile file, or a store file's profile) and
    // leaves every other area of the keyboard as it was.
    std::string upload(const stormcrest::core::ConfigurationImage& image, std::size_t profile);
    // Reads the whole memory into the model.
    std::string readBack();

    const stormcrest::core::KeyboardModel& model() const { return model_; }
    suite::TimerDriver& timerDriver() { return timers_; }

    bool event(QEvent* event) override;

  private:
    stormcrest::core::Transfer& transfer() { return timers_.upToDate(); }
    void handleInput(std::uintptr_t source, std::intptr_t bytes);
    std::optional<stormcrest::core::ReadReply> readOnce(std::uint16_t address);
    std::string preserveNeighbours(std::size_t profile);
    // Runs the event loop until the transfer has nothing more to do.
    std::string runToEnd();
    template <typename Condition>
    bool waitFor(Condition condition, std::chrono::milliseconds limit);

    std::chrono::seconds timeout_;
    stormcrest::core::KeyboardModel model_;
    CommandLineServices services_{this};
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
