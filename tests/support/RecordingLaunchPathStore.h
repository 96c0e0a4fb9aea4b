#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/LaunchPathStore.h"

// Keeps what was written, in order, and answers reads from it.
class RecordingLaunchPathStore : public stormcrest::core::LaunchPathStore {
  public:
    struct Write {
        std::size_t profile;
        std::size_t slot;
        std::u16string path;
        friend bool operator==(const Write&, const Write&) = default;
    };

    bool write(std::size_t profile, std::size_t slot, std::u16string_view path) override {
        writes.push_back({profile, slot, std::u16string(path)});
        values[{profile, slot}] = std::u16string(path);
        return true;
    }
    std::u16string read(std::size_t profile, std::size_t slot) const override {
        const auto found = values.find({profile, slot});
        return found == values.end() ? u" " : found->second;
    }

    std::vector<Write> writes;
    std::map<std::pair<std::size_t, std::size_t>, std::u16string> values;
};
