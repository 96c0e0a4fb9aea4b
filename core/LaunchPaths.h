#pragma once

#include <cstddef>

#include "core/KeyboardModel.h"
#include "core/LaunchPathStore.h"

namespace stormcrest::core {

// Moves launch paths between the model and the launch-path store.
class LaunchPaths {
  public:
    // After a store or profile file was read: every LAUNCH slot of the profile gets its staged
    // path, both in the store and in the slot.
    static void writeFromFile(KeyboardModel& model, std::size_t profile, LaunchPathStore& store);
    // At upload: every key of the profile's section ends up holding the slot's launch path; a
    // LAUNCH slot whose paths came from a file also gets its own launch code back into its record.
    static void writeAtUpload(KeyboardModel& model, std::size_t profile, LaunchPathStore& store);
};

}  // namespace stormcrest::core
