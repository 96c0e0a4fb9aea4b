#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "core/ConfigurationImage.h"

namespace stormctl {

// A store file read whole for the commands that compare or restore configurations.
class StoreImageFile {
  public:
    // The configuration program's store file; throws InputError when the shared folder is not
    // set or not the user's alone.
    static std::filesystem::path defaultPath();
    // Throws InputError naming the file when it cannot be read or is no store file.
    static stormcrest::core::ConfigurationImage read(const std::filesystem::path& file);
    static stormcrest::core::ConfigurationImage parse(const std::string& name,
                                                      std::span<const std::uint8_t> bytes);
};

}  // namespace stormctl
