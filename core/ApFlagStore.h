#pragma once

namespace stormcrest::core {

// Persists APflag = 0 after a complete read-back; the platform writes it only when its key exists.
class ApFlagStore {
  public:
    virtual ~ApFlagStore() = default;

    virtual void storeApFlagZero() = 0;
};

}  // namespace stormcrest::core
