#include "stormctl/ProfileSelection.h"

#include "core/TKeyboardConfig.h"
#include "stormctl/InputError.h"

namespace stormctl {

std::vector<std::size_t> ProfileSelection::of(int profile) {
    const auto count = static_cast<int>(stormcrest::core::ProfileCount);
    if (profile < 0 || profile > count)
        throw InputError("profile " + std::to_string(profile) + " is out of range 1..5");
    if (profile > 0) return {static_cast<std::size_t>(profile - 1)};
    std::vector<std::size_t> all;
    for (std::size_t p = 0; p < stormcrest::core::ProfileCount; ++p) all.push_back(p);
    return all;
}

std::string ProfileSelection::words(int profile) {
    return profile == 0 ? "all profiles" : "profile " + std::to_string(profile);
}

}  // namespace stormctl
