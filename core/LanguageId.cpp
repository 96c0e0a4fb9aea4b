#include "core/LanguageId.h"

#include <cstddef>
#include <limits>

namespace stormcrest::core {

std::int32_t LanguageId::parse(std::optional<std::u16string_view> value) {
    // The profile functions treat an empty value like a missing one: the default comes back.
    if (!value || value->empty()) return Default;
    std::size_t position = 0;
    while (position < value->size() &&
           ((*value)[position] == u' ' || (*value)[position] == u'\t')) {
        ++position;
    }
    constexpr std::int64_t Maximum = std::numeric_limits<std::int32_t>::max();
    std::int64_t number = 0;
    for (; position < value->size(); ++position) {
        const char16_t unit = (*value)[position];
        if (unit < u'0' || unit > u'9') break;
        number = number * 10 + (unit - u'0');
        if (number > Maximum) return static_cast<std::int32_t>(Maximum);
    }
    return static_cast<std::int32_t>(number);
}

}  // namespace stormcrest::core
