/*
 * Maps each store change to the word a kept version carries, and back again, through one table so
 * both directions agree.
 */
#include "core/StoreChangeWords.h"

#include <array>
#include <utility>

namespace stormcrest::core {
namespace {

constexpr std::array<std::pair<StoreChange, std::string_view>, 6> Words{{
    {StoreChange::ReadBack, "readback"},
    {StoreChange::Load, "load"},
    {StoreChange::LightRead, "lighting"},
    {StoreChange::Upload, "upload"},
    {StoreChange::Reset, "reset"},
    {StoreChange::Restore, "restore"},
}};

}  // namespace

std::string_view StoreChangeWords::word(StoreChange change) {
    for (const auto& [each, text] : Words) {
        if (each == change) return text;
    }
    // Reached only for a value the table lacks.
    return "unknown";
}

std::optional<StoreChange> StoreChangeWords::named(std::string_view word) {
    for (const auto& [each, text] : Words) {
        if (text == word) return each;
    }
    // Only an exact match names a change; any other spelling gives nullopt.
    return std::nullopt;
}

}  // namespace stormcrest::core
