#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigurationChange.h"
#include "core/ConfigurationImage.h"

namespace stormcrest::core {

// What two store images hold differently in the given profiles (0..4), key by key in the model's
// own words: the function, the keys of a shortcut or macro, the repeat mode, the launch code,
// then the bindings and the lighting. Events after a record's last one mean nothing and are
// never compared.
class ConfigurationDifference {
  public:
    // The keyboard's memory read back against the file it should hold: only what the keyboard
    // keeps (records, bindings, lighting bytes). Its functions are worked out from its records,
    // taking the file's where a record allows either.
    static std::vector<ConfigurationChange> ofKeyboard(const ConfigurationImage& file,
                                                       const ConfigurationImage& keyboard,
                                                       std::span<const std::size_t> profiles);
    // Two store files, launch paths and function codes included.
    static std::vector<ConfigurationChange> betweenFiles(const ConfigurationImage& before,
                                                         const ConfigurationImage& after,
                                                         std::span<const std::size_t> profiles);

    // "profile 2 hotkey 3 repeat mode: file one-time, keyboard repeat while held"
    static std::string line(const ConfigurationChange& change, std::string_view beforeName,
                            std::string_view afterName);
    // "profile 2 hotkey 3: keys, repeat mode; profile 1: lighting", or "no change".
    static std::string summary(const std::vector<ConfigurationChange>& changes);
};

}  // namespace stormcrest::core
