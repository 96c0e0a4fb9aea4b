/*
 * Copies the document's sections once and maps each name's match key to the position of its first
 * section, so a lookup is a single hash probe instead of a scan of every section.
 */
#include "platform/posix/IniSectionIndex.h"

namespace platform {

IniSectionIndex::IniSectionIndex(const IniDocument& document) : sections_(document.sections()) {
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        // try_emplace keeps the first position; a later section of the same name is never entered.
        firstByName_.try_emplace(IniDocument::matchKey(sections_[i].name), i);
    }
}

const IniSectionIndex::Entries& IniSectionIndex::entries(std::u16string_view section) const {
    // A static empty list gives a lasting reference to return for a missing section.
    static const Entries none;
    const auto found = firstByName_.find(IniDocument::matchKey(section));
    return found == firstByName_.end() ? none : sections_[found->second].entries;
}

}  // namespace platform
