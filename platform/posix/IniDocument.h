#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A profile (INI) file held as its lines, so that changing one value keeps every other line,
// comment and line end exactly as it was. Names match without regard to ASCII case; the first
// section and the first key of a name win.
class IniDocument {
  public:
    static IniDocument parse(std::u16string_view text);
    std::u16string render() const;

    bool hasSection(std::u16string_view section) const;
    // The value with surrounding blanks and one pair of enclosing double quotes removed.
    std::optional<std::u16string> find(std::u16string_view section, std::u16string_view key) const;
    // Every key of the section and its value as find() gives it, in file order (a repeated key
    // appears again; find() takes the first). Empty for a missing section. One pass, where
    // find() searches the file anew for each key.
    std::vector<std::pair<std::u16string, std::u16string>> entries(
        std::u16string_view section) const;

    struct Section {
        std::u16string name;                                             // without its blanks
        std::vector<std::pair<std::u16string, std::u16string>> entries;  // as entries() gives them
    };
    // Every section in file order, a repeated name again, in one pass over the file: a reader
    // that wants them all would otherwise search the file from its top for each one.
    std::vector<Section> sections() const;
    // The form under which two section or key names match: blanks trimmed, ASCII letters folded.
    static std::u16string matchKey(std::u16string_view name);

    // Both return false, changing nothing, for a name or value that could not be read back as
    // given (empty name, line break, '=' in a key, ']' in a section name, ...).
    bool set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    bool addSection(std::u16string_view section);

    static bool isStorableSection(std::u16string_view section);
    static bool isStorableKey(std::u16string_view key);
    static bool isStorableValue(std::u16string_view value);

  private:
    struct SectionRange {
        std::size_t header;  // index of the [name] line
        std::size_t end;     // one past the section's last line
    };

    std::optional<SectionRange> findSection(std::u16string_view section) const;
    std::optional<std::size_t> findKeyLine(const SectionRange& range,
                                           std::u16string_view key) const;
    std::size_t appendSection(std::u16string_view section);
    void insertLine(std::size_t index, std::u16string content);

    // Raw lines without their '\n'; a CRLF line keeps its '\r'.
    std::vector<std::u16string> lines_;
    bool endsWithLineBreak_ = false;
    bool usesCrLf_ = false;
};

}  // namespace platform
