#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/LaunchPathStore.h"
#include "core/SharedFolderCheck.h"
#include "suite/LaunchPathFile.h"

namespace suite {

// The launch-path file of the shared folder, the one place the programs read and write launch
// paths. Located again at every use: the machine hive may name the folder later than the program
// started.
class SharedLaunchPaths : public stormcrest::core::LaunchPathStore,
                          public stormcrest::core::SharedFolderCheck {
  public:
    // The file as located now, for a run of reads or writes; nullopt without a shared folder.
    static std::optional<LaunchPathFile> located();

    // False without a shared folder.
    bool write(std::size_t profile, std::size_t slot, std::u16string_view path) override;
    // True without a shared folder: there is no launch-path file then, for any program, so
    // nothing to keep in step with the keyboard.
    bool writeProfile(std::size_t profile, const ProfilePaths& paths) override;
    // A single space without a shared folder or an entry.
    std::u16string read(std::size_t profile, std::size_t slot) const override;
    bool launchPathFileFound() const override;
};

}  // namespace suite
