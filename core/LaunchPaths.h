#pragma once

#include <cstddef>
#include <string_view>

#include "core/KeyboardModel.h"
#include "core/LaunchPathStore.h"

namespace stormcrest::core {

// Moves launch paths from the model's slots to the launch-path store.
class LaunchPaths {
  public:
    // Whether a slot holds the path whole: a path cut to fit would name another file.
    static bool fits(std::u16string_view path);
    // After a store or profile file was read into the model: the path of every LAUNCH slot of
    // the profile goes to the store.
    static void writeFromFile(const KeyboardModel& model, std::size_t profile,
                              LaunchPathStore& store);
    // At upload: every key of the profile's section ends up holding the slot's launch path; a
    // LAUNCH slot whose paths came from a file also gets its own launch code back into its record.
    // A path the user chose counts as the file's once it is stored. False, with the store and the
    // model as they were, when the paths could not all be stored.
    static bool writeAtUpload(KeyboardModel& model, std::size_t profile, LaunchPathStore& store);
};

}  // namespace stormcrest::core
