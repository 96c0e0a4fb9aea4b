#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace stormcrest::core {

// The texts of the language file's section, taken once from its entries so that a lookup does
// not read the file again. Names match as the profile reads matched them: ASCII case does not
// count, and the first entry of a name wins.
class LanguageTable {
  public:
    using Entries = std::vector<std::pair<std::u16string, std::u16string>>;
    // The texts were read into 512-unit buffers, terminator included.
    static constexpr std::size_t TextBufferUnits = 512;

    LanguageTable() = default;
    // entries: the section's names (blanks around them removed) and values, in file order.
    explicit LanguageTable(const Entries& entries);

    // nullopt when the key is missing or empty; values cut at 511 units.
    std::optional<std::u16string> text(std::int32_t identifier) const;
    // Key "0" as the integer read took it; 1033 without the key.
    std::int32_t languageId() const;

  private:
    std::optional<std::u16string_view> value(std::int32_t identifier) const;

    std::unordered_map<std::u16string, std::u16string> values_;
};

}  // namespace stormcrest::core
