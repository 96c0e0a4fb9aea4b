#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/StoreChange.h"

namespace suite {

// Earlier versions of the store file, kept before a save replaces them, in
// $XDG_STATE_HOME/stormcrest/history (~/.local/state/... without it): the last 50, each named
// by the time it was replaced (UTC) and by what replaced it. Only a folder that is the user's
// alone is used. Keeping is a best effort: the store file is saved whether or not its old
// version could be kept, as the store must hold what the keyboard now holds.
class StoreHistory {
  public:
    static constexpr std::size_t Kept = 50;

    struct Entry {
        std::filesystem::path file;
        std::string time;  // "2026-12-17 06:03:21 UTC"
        stormcrest::core::StoreChange replacedBy;
    };
    struct Listing {
        std::vector<Entry> entries;  // oldest first
        std::string refusal;         // why the folder is not used; empty when it is
    };

    static std::optional<std::filesystem::path> folder();
    // Keeps the store file's present bytes before `why` replaces them with `next`. Nothing is
    // kept when there is no file, when it holds `next` already, or when it is longer than a store
    // file. False (and a debug-log line) when a version to keep could not be kept.
    static bool keep(const std::filesystem::path& store, std::span<const std::uint8_t> next,
                     stormcrest::core::StoreChange why,
                     std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // The same, only when `target` is the store file in the shared folder.
    static void keepWhenStore(const std::filesystem::path& target,
                              std::span<const std::uint8_t> next,
                              stormcrest::core::StoreChange why);
    static Listing list();
    // A kept version's bytes; nullopt when it cannot be read or is longer than a store file.
    static std::optional<std::vector<std::uint8_t>> read(const Entry& entry);
};

}  // namespace suite
