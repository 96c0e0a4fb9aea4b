/*
 * Builds a case-folded map from the language file's entries once, then answers each lookup by the
 * identifier's decimal text. text() trims values to the old buffer's length, and languageId()
 * parses key 0.
 */
#include "core/LanguageTable.h"

#include <string>

#include "core/LanguageId.h"
#include "core/LanguageStrings.h"
#include "core/TextCodec.h"

namespace stormcrest::core {
namespace {

// Folds only ASCII A to Z; other letters keep their case, so names that differ only in them stay
// distinct.
std::u16string folded(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& unit : folded) {
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return folded;
}

}  // namespace

LanguageTable::LanguageTable(const Entries& entries) {
    for (const auto& [name, text] : entries) values_.try_emplace(folded(name), text);
}

std::optional<std::u16string_view> LanguageTable::value(std::int32_t identifier) const {
    // Identifier 45 becomes the key u"45"; digits have no case, so folding never changes these
    // keys.
    const auto found = values_.find(TextCodec::toUtf16(std::to_string(identifier)));
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::u16string> LanguageTable::text(std::int32_t identifier) const {
    const auto found = value(identifier);
    if (!found || found->empty()) return std::nullopt;
    return std::u16string(found->substr(0, TextBufferUnits - 1));
}

std::int32_t LanguageTable::languageId() const {
    return LanguageId::parse(value(LanguageStrings::LanguageKey));
}

}  // namespace stormcrest::core
