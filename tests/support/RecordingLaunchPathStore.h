#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/LaunchPathStore.h"

// Keeps what was written, in order, and answers reads from it; refuses every write when told.
class RecordingLaunchPathStore : public stormcrest::core::LaunchPathStore {
  public:
    struct Write {
        std::size_t profile;
        std::size_t slot;
        std::u16string path;
        friend bool operator==(const Write&, const Write&) = default;
    };

    bool write(std::size_t profile, std::size_t slot, std::u16string_view path) override {
        if (refusing) return false;
        writes.push_back({profile, slot, std::u16string(path)});
        values[{profile, slot}] = std::u16string(path);
        return true;
    }
    // Kept as one write per slot, in slot order.
    bool writeProfile(std::size_t profile, const ProfilePaths& paths) override {
        if (refusing) return false;
        for (std::size_t slot = 0; slot < paths.size(); ++slot) write(profile, slot, paths[slot]);
        return true;
    }
    std::u16string read(std::size_t profile, std::size_t slot) const override {
        const auto found = values.find({profile, slot});
        return found == values.end() ? u" " : found->second;
    }

    std::vector<Write> writes;
    // Every write fails, storing nothing, as with a file that cannot be written.
    bool refusing = false;
    std::map<std::pair<std::size_t, std::size_t>, std::u16string> values;
};
