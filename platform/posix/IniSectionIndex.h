#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/posix/IniDocument.h"

namespace platform {

// The sections of a profile (INI) file found by name in one pass: a file of many sections is
// read in time that grows with its length, not with its length times its sections. Matches
// names as IniDocument does; the first section of a name wins.
class IniSectionIndex {
  public:
    using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

    explicit IniSectionIndex(const IniDocument& document);

    // What IniDocument::entries() gives for the section; empty for a missing one.
    const Entries& entries(std::u16string_view section) const;

  private:
    std::vector<IniDocument::Section> sections_;
    std::unordered_map<std::u16string, std::size_t> firstByName_;
};

}  // namespace platform
