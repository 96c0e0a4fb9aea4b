// Feeds arbitrary bytes to the language file's reading: the texts taken once from the file's
// section must be those a profile read of each key gives, cut as the windows' buffers cut them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/LanguageId.h"
#include "core/LanguageTable.h"
#include "core/TextCodec.h"
#include "platform/posix/IniCodec.h"
#include "platform/posix/IniDocument.h"

namespace {

using stormcrest::core::LanguageTable;

void require(bool condition) {
    if (!condition) std::abort();
}

std::u16string keyOf(std::int32_t identifier) {
    return stormcrest::core::TextCodec::toUtf16(std::to_string(identifier));
}

// The identifiers the windows ask for, and every number the file names.
std::set<std::int32_t> identifiersOf(const LanguageTable::Entries& entries) {
    std::set<std::int32_t> identifiers{-1, 0, 1, 29, 57, 58, 201, 206, 220};
    for (const auto& entry : entries) {
        const std::string name = stormcrest::core::TextCodec::toUtf8(entry.first);
        if (name.empty() || name.size() > 9) continue;
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        identifiers.insert(std::stoi(name));
    }
    return identifiers;
}

void exercise(std::span<const std::uint8_t> bytes) {
    const auto decoded = platform::IniCodec::decode(bytes);
    const platform::IniDocument document = platform::IniDocument::parse(decoded.text);
    const auto entries = document.entries(u"LNG");
    const LanguageTable table(entries);

    for (const std::int32_t identifier : identifiersOf(entries)) {
        const auto value = document.find(u"LNG", keyOf(identifier));
        const auto text = table.text(identifier);
        if (!value || value->empty()) {
            require(!text);
            continue;
        }
        require(text && *text == value->substr(0, LanguageTable::TextBufferUnits - 1));
    }
    const auto key = document.find(u"LNG", u"0");
    require(table.languageId() ==
            stormcrest::core::LanguageId::parse(key ? std::optional<std::u16string_view>(*key)
                                                    : std::nullopt));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    exercise(bytes);

    std::vector<std::uint8_t> asUtf16{0xFF, 0xFE};
    asUtf16.insert(asUtf16.end(), bytes.begin(), bytes.end());
    exercise(asUtf16);
    return 0;
}
