#pragma once

#include <cstddef>

#include "core/ConfigurationImage.h"
#include "core/KeyboardModel.h"

namespace stormcrest::core {

// Moves the model into and out of the store and profile file images.
class ConfigurationMapper {
  public:
    static ConfigurationImage storeImage(const KeyboardModel& model);
    static ConfigurationImage profileImage(const KeyboardModel& model, std::size_t profile);

    // Every profile, the bindings and the lighting from a store image. The slots take the file's
    // launch paths; LaunchPaths::writeFromFile hands those of the LAUNCH keys to the store.
    static void loadStore(const ConfigurationImage& image, KeyboardModel& model);
    // One profile from a profile image into the given profile, launch paths as for a store.
    static void loadProfile(const ConfigurationImage& image, KeyboardModel& model,
                            std::size_t profile);
};

}  // namespace stormcrest::core
