#pragma once

#include <memory>

#include "client/DeviceKeyboard.h"
#include "client/Keyboard.h"
#include "core/LaunchKeys.h"
#include "core/Transfer.h"
#include "platform/posix/ProgramLauncher.h"
#include "stormcrest/FileNotice.h"
#include "stormcrest/ProgramApFlag.h"
#include "stormcrest/ProgramState.h"
#include "stormcrest/ProgramStoreFile.h"
#include "stormcrest/ProgressRelay.h"
#include "suite/SharedLaunchPaths.h"
#include "suite/TimerDriver.h"

namespace stormcrest {

class TZnForm3;
class TForm2Macro;
class TForm3Warning1;
class TForm4Repeat;
class TForm5Warning2;
class TForm6Loading;
class TLightOptionForm;
class QuitQuestion;
class QuitGuard;

// The configuration program once it may start: its shared state, the seven windows created in
// their order, the transfer with the timer that drives it, and the question asked before a quit
// leaves changes not uploaded. Needs a QApplication.
class StormcrestProgram {
  public:
    // The keyboard is the devices through Hidlink and Rawtap unless one is handed in; a handed
    // keyboard outlives the program.
    explicit StormcrestProgram(suite::TimerDriver::Pace pace = suite::TimerDriver::Pace::Keyboard,
                               client::Keyboard* keyboard = nullptr);
    ~StormcrestProgram();

    ProgramState& state() { return state_; }
    const core::Transfer& transfer() const { return *transfer_; }
    const FileNotice& fileNotice() const { return notice_; }

    TZnForm3* ZnForm3 = nullptr;
    TForm2Macro* Form2Macro = nullptr;
    TForm3Warning1* Form3Warning1 = nullptr;
    TForm4Repeat* Form4Repeat = nullptr;
    TForm5Warning2* Form5Warning2 = nullptr;
    TForm6Loading* Form6Loading = nullptr;
    TLightOptionForm* LightOptionForm = nullptr;
    // Asked before a quit would leave changes not uploaded.
    QuitQuestion* QuitQuestion1 = nullptr;

  private:
    ProgramState state_;
    client::DeviceKeyboard devices_;
    client::Keyboard& keyboard_;
    ProgressRelay progress_{state_};
    FileNotice notice_{state_.texts};
    std::unique_ptr<ProgramStoreFile> store_;
    suite::SharedLaunchPaths launchPaths_;
    ProgramApFlag apFlag_;
    platform::ProgramLauncher launcher_;
    core::LaunchKeys launchKeys_{state_.model, launchPaths_, launchPaths_, launcher_};
    std::unique_ptr<core::Transfer> transfer_;
    std::unique_ptr<suite::TimerDriver> timers_;
    std::unique_ptr<QuitGuard> quitGuard_;
};

}  // namespace stormcrest
