#pragma once

#include <cstdint>
#include <optional>

#include "core/TransferTime.h"

namespace stormcrest::core {

// Two clicks within the window that opens at the first one start the configuration program; a
// single click does nothing. The window is not moved by later clicks, so a third quick click
// after a pair counts alone and starts nothing.
class ClickCounter {
  public:
    static constexpr TransferTime Window{500};

    // True when this click completes a pair: the caller starts the configuration program.
    bool click(TransferTime now);
    std::uint32_t count() const { return count_; }

  private:
    std::uint32_t count_ = 0;
    std::optional<TransferTime> clearsAt_;
};

}  // namespace stormcrest::core
