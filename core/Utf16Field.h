#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace stormcrest::core {

// A fixed-size, zero-terminated UTF-16 text field as the model and the files keep it.
// Text longer than the field is cut so that the terminator always fits.
template <std::size_t Units>
struct Utf16Field {
    static_assert(Units > 0);
    static constexpr std::size_t Capacity = Units - 1;

    std::array<char16_t, Units> units{};

    Utf16Field() = default;
    Utf16Field(std::u16string_view text) { assign(text); }  // NOLINT: implicit on purpose

    std::u16string_view view() const {
        const auto end = std::find(units.begin(), units.end(), u'\0');
        return {units.data(), static_cast<std::size_t>(end - units.begin())};
    }

    void assign(std::u16string_view text) {
        units.fill(u'\0');
        const std::size_t count = std::min(text.size(), Capacity);
        std::copy_n(text.begin(), count, units.begin());
    }

    bool empty() const { return units[0] == u'\0'; }

    friend bool operator==(const Utf16Field&, const Utf16Field&) = default;
};

}  // namespace stormcrest::core
