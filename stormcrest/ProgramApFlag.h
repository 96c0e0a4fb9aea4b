#pragma once

#include "core/ApFlagStore.h"
#include "suite/ApFlag.h"

namespace stormcrest {

// The program never creates the APflag key; only the tray companion does.
class ProgramApFlag : public core::ApFlagStore {
  public:
    void storeApFlagZero() override { suite::ApFlag::writeIfKeyExists(0); }
};

}  // namespace stormcrest
