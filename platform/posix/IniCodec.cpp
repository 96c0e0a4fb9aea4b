#include "platform/posix/IniCodec.h"

#include <algorithm>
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
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return text;
}

std::u16string decodeUtf8(std::span<const std::uint8_t> bytes) {
    const std::string_view utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return stormcrest::core::TextCodec::toUtf16(utf8);
}

}  // namespace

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
