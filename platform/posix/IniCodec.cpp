/*
 * Converts profile-file bytes to UTF-16 text and back, taking the encoding from a leading byte
 * order mark. decode also records whether encoding its text again reproduces the input bytes
 * exactly. encodeKeeping relies on that flag to write changed text in the original encoding,
 * reusing the original bytes of each line that decoded lossily and is still present unchanged.
 */
#include "platform/posix/IniCodec.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/TextCodec.h"

namespace platform {
namespace {

constexpr std::uint8_t Utf16LeMark[] = {0xFF, 0xFE};
constexpr std::uint8_t Utf8Mark[] = {0xEF, 0xBB, 0xBF};

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

std::u16string decodeUtf16Le(std::span<const std::uint8_t> bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // A trailing odd byte is skipped; decode then finds the encoded text shorter than the input
    // and marks the result inexact.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The first byte of each pair is the low half, so bytes 41 00 give unit 0x0041.
        text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return text;
}

std::u16string decodeUtf8(std::span<const std::uint8_t> bytes) {
    const std::string_view utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return stormcrest::core::TextCodec::toUtf16(utf8);
}

// Splits after every line feed; UTF-8 never uses its byte inside a character, so each piece
// decodes on its own exactly as it did inside the whole.
template <typename Text>
std::vector<Text> linesOf(const Text& text, typename Text::value_type lineFeed) {
    std::vector<Text> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(lineFeed, start);
        const std::size_t next = end == Text::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> IniCodec::encodeKeeping(
    std::u16string_view text, std::span<const std::uint8_t> original) {
    const Decoded decoded = decode(original);
    // With an exact original, plain encoding already reproduces every unchanged byte, so no line
    // matching is needed.
    if (decoded.exact) return encode(text, decoded.encoding);
    // A lost odd byte belongs to no line, so it cannot be written back and the caller gets
    // nullopt.
    if (decoded.encoding == IniEncoding::Utf16Le) return std::nullopt;
    const std::size_t mark = decoded.encoding == IniEncoding::Utf8WithBom ? std::size(Utf8Mark) : 0;
    const std::string raw(original.begin() + static_cast<std::ptrdiff_t>(mark), original.end());
    std::multimap<std::u16string, std::string> kept;
    // Only lines whose decoded text would not encode back to the same bytes are kept, keyed by
    // that text with its '\n'; all other lines are simply encoded again below.
    for (const std::string& line : linesOf(raw, '\n')) {
        const std::u16string lineText = stormcrest::core::TextCodec::toUtf16(line);
        if (stormcrest::core::TextCodec::toUtf8(lineText) != line) kept.emplace(lineText, line);
    }
    // Encoding empty text yields just the mark for Utf8WithBom and nothing for Utf8, so the lines
    // are appended after it.
    std::vector<std::uint8_t> bytes = encode(u"", decoded.encoding);
    for (const std::u16string& line : linesOf(std::u16string(text), u'\n')) {
        // Erasing the match lets each original line serve at most one output line; further equal
        // lines are encoded normally.
        const auto match = kept.find(line);
        const std::string utf8 =
            match == kept.end() ? stormcrest::core::TextCodec::toUtf8(line) : match->second;
        if (match != kept.end()) kept.erase(match);
        bytes.insert(bytes.end(), utf8.begin(), utf8.end());
    }
    return bytes;
}

IniCodec::Decoded IniCodec::decode(std::span<const std::uint8_t> bytes) {
    Decoded decoded;
    if (startsWith(bytes, Utf16LeMark)) {
        decoded.encoding = IniEncoding::Utf16Le;
        decoded.text = decodeUtf16Le(bytes.subspan(std::size(Utf16LeMark)));
    } else if (startsWith(bytes, Utf8Mark)) {
        decoded.encoding = IniEncoding::Utf8WithBom;
        decoded.text = decodeUtf8(bytes.subspan(std::size(Utf8Mark)));
    } else {
        decoded.encoding = IniEncoding::Utf8;
        decoded.text = decodeUtf8(bytes);
    }
    const std::vector<std::uint8_t> again = encode(decoded.text, decoded.encoding);
    // The comparison covers the mark and both lengths, so a dropped odd byte or any byte altered
    // in decoding clears exact.
    decoded.exact = std::equal(again.begin(), again.end(), bytes.begin(), bytes.end());
    return decoded;
}

std::vector<std::uint8_t> IniCodec::encode(std::u16string_view text, IniEncoding encoding) {
    std::vector<std::uint8_t> bytes;
    if (encoding == IniEncoding::Utf16Le) {
        bytes.reserve(std::size(Utf16LeMark) + text.size() * 2);
        bytes.assign(std::begin(Utf16LeMark), std::end(Utf16LeMark));
        for (const char16_t unit : text) {
            bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        return bytes;
    }
    if (encoding == IniEncoding::Utf8WithBom) {
        bytes.assign(std::begin(Utf8Mark), std::end(Utf8Mark));
    }
    const std::string utf8 = stormcrest::core::TextCodec::toUtf8(text);
    bytes.insert(bytes.end(), utf8.begin(), utf8.end());
    return bytes;
}

}  // namespace platform
