#pragma once

#include <memory>

#include "platform/posix/ProgramLauncher.h"
#include "suite/SharedLaunchPaths.h"
#include "suite/TimerDriver.h"
#include "stormcrest/KeyboardLink.h"
#include "stormcrest/ProgramApFlag.h"
#include "stormcrest/ProgramState.h"
#include "stormcrest/ProgramStoreFile.h"
#include "stormcrest/ProgressRelay.h"
#include "core/DeviceNotifications.h"
#include "core/TransferEngine.h"

namespace stormcrest {

class TZnForm3;
class TForm2Macro;
class TForm3Warning1;
class TForm4Repeat;
class TForm5Warning2;
class TForm6Loading;
class TLightOptionForm;

// The configuration program once it may start: its shared state, the seven windows created in
// their order, and the transfer engine with the timers that drive it. Needs a QApplication.
class StormcrestProgram {
  public:
    StormcrestProgram();
    ~StormcrestProgram();

    ProgramState& state() { return state_; }
    core::TransferEngine& engine() { return *engine_; }
    suite::TimerDriver& timers() { return *timers_; }

    TZnForm3* ZnForm3 = nullptr;
    TForm2Macro* Form2Macro = nullptr;
    TForm3Warning1* Form3Warning1 = nullptr;
    TForm4Repeat* Form4Repeat = nullptr;
    TForm5Warning2* Form5Warning2 = nullptr;
    TForm6Loading* Form6Loading = nullptr;
    TLightOptionForm* LightOptionForm = nullptr;

  private:
    ProgramState state_;
    KeyboardLink keyboard_;
    ProgressRelay progress_;
    std::unique_ptr<ProgramStoreFile> store_;
    suite::SharedLaunchPaths launchPaths_;
    ProgramApFlag apFlag_;
    platform::ProgramLauncher launcher_;
    std::unique_ptr<core::TransferEngine> engine_;
    std::unique_ptr<core::DeviceNotifications> notifications_;
    std::unique_ptr<suite::TimerDriver> timers_;
};

}  // namespace stormcrest
