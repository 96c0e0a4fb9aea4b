#pragma once

#include <cstddef>

#include "core/ConfigurationImage.h"
#include "core/KeyboardModel.h"
#include "core/LaunchPathStore.h"

namespace stormcrest::core {

// Moves the model into and out of the store and profile file images.
class ConfigurationMapper {
  public:
    static ConfigurationImage storeImage(const KeyboardModel& model);
    static ConfigurationImage profileImage(const KeyboardModel& model, std::size_t profile);

    // Every profile, the bindings and the lighting from a store image; the launch paths of every
    // LAUNCH key are written to the launch-path store.
    static void loadStore(const ConfigurationImage& image, KeyboardModel& model,
                          LaunchPathStore& paths);
    // One profile from a profile image into the given profile.
    static void loadProfile(const ConfigurationImage& image, KeyboardModel& model,
                            std::size_t profile, LaunchPathStore& paths);
};

}  // namespace stormcrest::core
