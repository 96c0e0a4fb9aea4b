/*
 * Looks strings up by identifier in the held language file and converts the UTF-16 text found to
 * QString; text and textOrBuiltIn differ only in what stands in when nothing is found.
 */
#include "window/TextLookup.h"

#include <string>

#include "core/LanguageStrings.h"

namespace window {

std::optional<QString> TextLookup::find(std::int32_t identifier) const {
    const auto found = file_.lookup(identifier);
    if (!found) return std::nullopt;
    return QString::fromStdU16String(*found);
}

QString TextLookup::text(std::int32_t identifier) const {
    return find(identifier).value_or(QString());
}

QString TextLookup::textOrBuiltIn(std::int32_t identifier) const {
    return find(identifier).value_or(builtIn(identifier));
}

QString TextLookup::builtIn(std::int32_t identifier) {
    const auto text = stormcrest::core::LanguageStrings::builtIn(identifier);
    // An identifier with no built-in text gives the empty QString.
    return text ? QString::fromStdU16String(std::u16string(*text)) : QString();
}

}  // namespace window
