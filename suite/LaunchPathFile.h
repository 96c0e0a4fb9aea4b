#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/LaunchPathStore.h"

namespace suite {

// The launch-path store kept in LaunchPath.ini: section "Profile<p>", key "<slot>".
class LaunchPathFile : public stormcrest::core::LaunchPathStore {
  public:
    explicit LaunchPathFile(std::filesystem::path file);

    bool write(std::size_t profile, std::size_t slot, std::u16string_view path) override;
    // One replacement of the file, refused whole when any path could not be read back as given.
    bool writeProfile(std::size_t profile, const ProfilePaths& paths) override;
    std::u16string read(std::size_t profile, std::size_t slot) const override;

  private:
    // The folder holds what our launch keys start: made for the user alone.
    bool ensureFolder() const;

    std::filesystem::path file_;
};

}  // namespace suite
