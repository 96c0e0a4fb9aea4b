/*
 * Looks a text up by identifier and hands it back as a QString.
 */
#include "stormcrest/ProgramState.h"

namespace stormcrest {

std::optional<QString> ProgramState::lookup(std::int32_t identifier) const {
    const auto found = language.lookup(identifier);
    // A missing identifier stays nullopt, so callers can tell it from an empty text.
    if (!found) return std::nullopt;
    return QString::fromStdU16String(*found);
}

}  // namespace stormcrest
