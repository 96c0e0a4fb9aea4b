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
    std::u16string read(std::size_t profile, std::size_t slot) const override;

  private:
    std::filesystem::path file_;
};

}  // namespace suite
