#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "core/ConfigurationImage.h"
#include "core/KeyboardModel.h"
#include "core/MacroFile.h"
#include "core/StoreChange.h"

namespace suite {

// Reads and writes the store file, profile files and macro files for the model. A file that is
// not read leaves the model as it was; a file is replaced whole or not at all.
class ConfigurationFiles {
  public:
    enum class Outcome {
        Done,
        NoSharedFolder,  // no shared documents folder known, or none the user alone holds
        NoFile,          // nothing at the store file's path
        CannotRead,
        TooShort,
        TooLong,
        WrongHeader,
        CannotWrite,
    };

    // KFile.ZN3 in the program's shared folder, which is created when missing.
    static Outcome loadStore(stormcrest::core::KeyboardModel& model);
    // The version a save replaces is kept in the store history (suite::StoreHistory) first, with
    // what replaced it; a version that cannot be kept does not stop the save.
    static Outcome saveStore(const stormcrest::core::KeyboardModel& model,
                             stormcrest::core::StoreChange why);
    static Outcome saveStoreImage(const stormcrest::core::ConfigurationImage& image,
                                  stormcrest::core::StoreChange why);
    // Moves a store file that could not be read out of the way of the next save, as
    // "KFile.ZN3.damaged-<date>-<time>" and never over an earlier one; the name it now has, or
    // nullopt when it could not be moved.
    static std::optional<std::filesystem::path> keepStoreAside();
    // Whether a save could replace the store file now: false when it is a link or a folder, or
    // its folder cannot be written. A folder not made yet is made by the save.
    static bool storeReplaceable();

    static Outcome exportProfile(const stormcrest::core::KeyboardModel& model, std::size_t profile,
                                 const std::filesystem::path& file);
    // Launch paths go to the launch-path file when the shared folder is known.
    static Outcome importProfile(stormcrest::core::KeyboardModel& model, std::size_t profile,
                                 const std::filesystem::path& file);

    static Outcome writeMacro(const std::filesystem::path& file,
                              const stormcrest::core::TKeySlot& slot);
    static std::optional<stormcrest::core::MacroFile::Image> readMacro(
        const std::filesystem::path& file);

    static const char* describe(Outcome outcome);
};

}  // namespace suite
