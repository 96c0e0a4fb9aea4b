#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace stormcrest::core {

// What one key panel shows after a view refresh: the label's caption (nullopt leaves the label
// as it is) and the panel's hint.
struct PanelText {
    std::size_t slot = 0;
    std::optional<std::u16string> caption;
    std::u16string hint;

    bool operator==(const PanelText&) const = default;
};

}  // namespace stormcrest::core
