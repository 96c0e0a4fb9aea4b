#pragma once

#include "platform/ApFlag.h"
#include "stormcrest/core/ApFlagStore.h"

namespace stormcrest {

// The program never creates the APflag key; only the tray companion does.
class ProgramApFlag : public core::ApFlagStore {
  public:
    void storeApFlagZero() override { platform::ApFlag::writeIfKeyExists(0); }
};

}  // namespace stormcrest
