/*
 * Holds an INI file as its raw lines and edits them in place: parse splits on '\n', recording
 * whether the text ended with one and whether the first line used CRLF, and render joins the lines
 * back so unedited text comes out unchanged. Lookups scan lines with small classifiers for
 * headers, comments and key lines; a section runs from its header to the next header line. set and
 * addSection first check that a name or value would parse back as given, then rewrite one line or
 * insert new ones with the file's line end.
 */
#include "platform/posix/IniDocument.h"

#include <algorithm>

namespace platform {
namespace {

bool isBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t';
}

std::u16string_view trim(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The line without the '\r' of a CRLF line end.
std::u16string_view content(std::u16string_view line) {
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    return line;
}

char16_t foldAscii(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return foldAscii(x) == foldAscii(y); });
}

bool hasLineBreak(std::u16string_view text) {
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// The section name when the line is a "[name]" header.
std::optional<std::u16string_view> sectionName(std::u16string_view line) {
    // Outer blanks and a CR are ignored and anything after the first ']' is dropped, so "  [ Main
    // ] ;x" names the section "Main".
    const std::u16string_view text = trim(content(line));
    if (text.empty() || text.front() != u'[') return std::nullopt;
    const std::size_t close = text.find(u']');
    if (close == std::u16string_view::npos) return std::nullopt;
    return trim(text.substr(1, close - 1));
}

bool isComment(std::u16string_view line) {
    const std::u16string_view text = trim(content(line));
    return !text.empty() && text.front() == u';';
}

bool isBlankOrComment(std::u16string_view line) {
    return trim(content(line)).empty() || isComment(line);
}

// The key name when the line is a "key=value" entry (and not a header or comment).
std::optional<std::u16string_view> keyName(std::u16string_view line) {
    // A header or comment line holding an '=' is never taken for a key.
    if (isComment(line) || sectionName(line)) return std::nullopt;
    const std::u16string_view text = content(line);
    const std::size_t equals = text.find(u'=');
    if (equals == std::u16string_view::npos) return std::nullopt;
    return trim(text.substr(0, equals));
}

std::u16string_view rawValue(std::u16string_view line) {
    const std::u16string_view text = content(line);
    // Only called on lines keyName accepted, so an '=' is present; everything after the first one
    // is the value, so "a=b=c" has the value "b=c".
    return trim(text.substr(text.find(u'=') + 1));
}

bool isQuoted(std::u16string_view value) {
    return value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
}

std::u16string unquote(std::u16string_view value) {
    // Only one outer pair goes, so a stored ""x"" reads as "x" with its quotes.
    if (isQuoted(value)) value = value.substr(1, value.size() - 2);
    return std::u16string(value);
}

// Quotes a value that reading would otherwise change: outer blanks get trimmed, an outer pair
// of quotes gets removed.
std::u16string quoteForReading(std::u16string_view value) {
    // E.g. " x" is written as "" x"" and "q" in quotes gains a second pair; both unquote back to
    // what was given, and an empty value needs no quotes.
    const bool needsQuotes = trim(value).size() != value.size() || isQuoted(value);
    if (!needsQuotes) return std::u16string(value);
    return u"\"" + std::u16string(value) + u"\"";
}

}  // namespace

IniDocument IniDocument::parse(std::u16string_view text) {
    IniDocument document;
    const std::size_t firstBreak = text.find(u'\n');
    // Only the first line end decides; in a file mixing ends, new lines take the style of its
    // first line.
    document.usesCrLf_ =
        firstBreak != std::u16string_view::npos && firstBreak > 0 && text[firstBreak - 1] == u'\r';
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lineBreak = text.find(u'\n', start);
        // Text without a final '\n' returns here with endsWithLineBreak_ false, so render adds no
        // break after the last line.
        if (lineBreak == std::u16string_view::npos) {
            document.lines_.emplace_back(text.substr(start));
            return document;
        }
        document.lines_.emplace_back(text.substr(start, lineBreak - start));
        start = lineBreak + 1;
    }
    // Reached only when the text ended in '\n' or was empty: "a\nb\n" gives lines "a" and "b" with
    // the flag set, while "" gives no lines and the flag clear.
    document.endsWithLineBreak_ = !text.empty();
    return document;
}

std::u16string IniDocument::render() const {
    std::u16string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        text += lines_[i];
        if (i + 1 < lines_.size() || endsWithLineBreak_) text += u'\n';
    }
    return text;
}

bool IniDocument::hasSection(std::u16string_view section) const {
    return findSection(section).has_value();
}

std::optional<std::u16string> IniDocument::find(std::u16string_view section,
                                                std::u16string_view key) const {
    const auto range = findSection(section);
    if (!range) return std::nullopt;
    const auto line = findKeyLine(*range, key);
    if (!line) return std::nullopt;
    return unquote(rawValue(lines_[*line]));
}

std::vector<std::pair<std::u16string, std::u16string>> IniDocument::entries(
    std::u16string_view section) const {
    std::vector<std::pair<std::u16string, std::u16string>> found;
    const auto range = findSection(section);
    if (!range) return found;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (const auto name = keyName(lines_[i])) {
            found.emplace_back(std::u16string(*name), unquote(rawValue(lines_[i])));
        }
    }
    return found;
}

std::vector<IniDocument::Section> IniDocument::sections() const {
    std::vector<Section> found;
    for (const std::u16string& line : lines_) {
        if (const auto name = sectionName(line)) {
            found.push_back(Section{std::u16string(*name), {}});
        } else if (const auto key = keyName(line); key && !found.empty()) {
            found.back().entries.emplace_back(std::u16string(*key), unquote(rawValue(line)));
        }
    }
    return found;
}

std::u16string IniDocument::matchKey(std::u16string_view name) {
    std::u16string key(trim(name));
    for (char16_t& unit : key) unit = foldAscii(unit);
    return key;
}

bool IniDocument::set(std::u16string_view section, std::u16string_view key,
                      std::u16string_view value) {
    if (!isStorableSection(section) || !isStorableKey(key) || !isStorableValue(value)) {
        return false;
    }
    const std::u16string storedValue = quoteForReading(value);
    auto range = findSection(section);
    if (!range) {
        // The new header is the last line, so the range holds just it and the key lands right
        // after it.
        const std::size_t header = appendSection(section);
        range = SectionRange{header, header + 1};
    }
    if (const auto line = findKeyLine(*range, key)) {
        std::u16string& text = lines_[*line];
        // The key's own spelling and the blanks before '=' stay; only the text after '=' is
        // replaced, and a CR at the end is put back.
        const bool crLf = content(text).size() != text.size();
        text.resize(text.find(u'=') + 1);
        text += storedValue;
        if (crLf) text += u'\r';
        return true;
    }
    // After the section's last entry: blank lines and comments that lead into the next header
    // stay with it.
    std::size_t after = range->end;
    while (after > range->header + 1 && isBlankOrComment(lines_[after - 1])) --after;
    // E.g. header at 0, "a=1" at 1, a blank at 2, ";next" at 3, next header at 4: the range ends
    // at 4, after steps back to 2, and the new key goes in at 2.
    insertLine(after, std::u16string(trim(key)) + u"=" + storedValue);
    return true;
}

bool IniDocument::addSection(std::u16string_view section) {
    if (!isStorableSection(section)) return false;
    // An existing section is no error: true comes back and nothing changes.
    if (!findSection(section)) appendSection(section);
    return true;
}

bool IniDocument::isStorableSection(std::u16string_view section) {
    // A ']' would end the header early on reading, and a line break would split it into two lines.
    return !trim(section).empty() && !hasLineBreak(section) &&
           section.find(u']') == std::u16string_view::npos;
}

bool IniDocument::isStorableKey(std::u16string_view key) {
    const std::u16string_view name = trim(key);
    // A leading '[' or ';' would make the line read as a header or comment, and an '=' would move
    // the split between key and value.
    return !name.empty() && !hasLineBreak(name) && name.find(u'=') == std::u16string_view::npos &&
           name.front() != u'[' && name.front() != u';';
}

bool IniDocument::isStorableValue(std::u16string_view value) {
    return !hasLineBreak(value);
}

std::optional<IniDocument::SectionRange> IniDocument::findSection(
    std::u16string_view section) const {
    const std::u16string_view wanted = trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i]);
        // The first header whose trimmed name matches wins; later duplicates are never reached by
        // lookups.
        if (!name || !sameName(*name, wanted)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !sectionName(lines_[end])) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKeyLine(const SectionRange& range,
                                                    std::u16string_view key) const {
    const std::u16string_view wanted = trim(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto name = keyName(lines_[i]);
        // Matching ignores ASCII case and outer blanks, so "Size = 3" is found by "size".
        if (name && sameName(*name, wanted)) return i;
    }
    return std::nullopt;
}

std::size_t IniDocument::appendSection(std::u16string_view section) {
    const std::size_t header = lines_.size();
    insertLine(header, u"[" + std::u16string(trim(section)) + u"]");
    return header;
}

void IniDocument::insertLine(std::size_t index, std::u16string text) {
    // New lines take the line end decided once in parse.
    if (usesCrLf_) text += u'\r';
    // The line that used to be last needs a line break once something follows it.
    if (index == lines_.size()) endsWithLineBreak_ = true;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(text));
}

}  // namespace platform
