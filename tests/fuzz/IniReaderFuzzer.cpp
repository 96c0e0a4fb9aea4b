// Feeds arbitrary bytes to the profile-file parser, both as the file's own bytes and forced
// through the UTF-16LE path, and checks that nothing is lost on the way back out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/posix/IniCodec.h"
#include "platform/posix/IniDocument.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::u16string folded(std::u16string name) {
    for (char16_t& unit : name) {
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return name;
}

void exercise(std::span<const std::uint8_t> bytes) {
    const platform::IniCodec::Decoded decoded = platform::IniCodec::decode(bytes);
    platform::IniDocument document = platform::IniDocument::parse(decoded.text);

    // Untouched lines render back exactly; exact files encode back to the same bytes.
    const std::u16string rendered = document.render();
    require(rendered == decoded.text);
    if (decoded.exact) {
        const auto again = platform::IniCodec::encode(rendered, decoded.encoding);
        require(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
    }

    for (const auto* section : {u"Profile0", u"main", u"", u"Software\\Vyrel"}) {
        document.hasSection(section);
        for (const auto* key : {u"0", u"13", u"APflag", u""}) document.find(section, key);
        // A section's entries agree with find(): the first value of each name is the one it gives.
        const auto entries = document.entries(section);
        for (const auto& entry : entries) {
            const auto first = std::find_if(entries.begin(), entries.end(), [&](const auto& other) {
                return folded(other.first) == folded(entry.first);
            });
            require(document.find(section, entry.first) == first->second);
        }
    }

    // Whatever the file looked like, a value written is the value read back.
    const std::u16string value = u" \"v=1\" ";
    if (document.set(u"Profile0", u"13", value)) {
        const auto reparsed = platform::IniDocument::parse(document.render());
        require(reparsed.find(u"PROFILE0", u"13") == value);
    }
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
