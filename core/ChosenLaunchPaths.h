#pragma once

#include <array>
#include <cstddef>

#include "core/SlotAddress.h"
#include "core/TKeyboardConfig.h"

namespace stormcrest::core {

// The slots whose launch path the user chose after the launch-path file last took the slot's
// path (an upload) or the slot last took a path from elsewhere (a store or profile file, a
// read-back). The file does not hold such a path yet, so reading the file must not replace it.
class ChosenLaunchPaths {
  public:
    void choose(SlotAddress at) { chosen_[indexOf(at)] = true; }
    void forget(SlotAddress at) { chosen_[indexOf(at)] = false; }
    bool chosen(SlotAddress at) const { return chosen_[indexOf(at)]; }

  private:
    static std::size_t indexOf(SlotAddress at) { return SlotCount * at.profile + at.slot; }

    std::array<bool, TotalSlotCount> chosen_{};
};

}  // namespace stormcrest::core
