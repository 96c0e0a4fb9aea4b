#include "stormctl/PrintableText.h"

#include <cstdint>
#include <cstdio>

namespace stormctl {
namespace {

// 0 for a byte that cannot start a sequence.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    return 0;
}

// The whole sequence at the start of text, or empty where the bytes are not UTF-8 (paths from
// the command line need not be).
std::string_view sequenceAt(std::string_view text) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[0]));
    if (length == 0 || length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return {};
    }
    return text.substr(0, length);
}

char32_t decode(std::string_view sequence) {
    static constexpr unsigned char LeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = static_cast<unsigned char>(sequence[0]) & LeadMask[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        point = (point << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return point;
}

bool needsEscape(char32_t point) {
    const bool control = point < 0x20 || (point >= 0x7F && point <= 0x9F);
    const bool separator = point == 0x2028 || point == 0x2029;
    const bool bidiOverride =
        (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
    return control || separator || bidiOverride;
}

std::string escapedByte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned>(byte));
    return text;
}

std::string escape(char32_t point) {
    switch (point) {
        case U'\n':
            return "\\n";
        case U'\r':
            return "\\r";
        case U'\t':
            return "\\t";
        default:
            break;
    }
    if (point < 0x80) return escapedByte(static_cast<unsigned char>(point));
    char text[16];
    std::snprintf(text, sizeof text, "\\u{%X}", static_cast<unsigned>(point));
    return text;
}

}  // namespace

std::string PrintableText::escaped(std::string_view utf8) {
    std::string result;
    result.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::string_view sequence = sequenceAt(utf8.substr(at));
        if (sequence.empty()) {
            result += escapedByte(static_cast<unsigned char>(utf8[at++]));
            continue;
        }
        const char32_t point = decode(sequence);
        if (point == U'\\') {
            result += "\\\\";
        } else if (needsEscape(point)) {
            result += escape(point);
        } else {
            result += sequence;
        }
        at += sequence.size();
    }
    return result;
}

}  // namespace stormctl
