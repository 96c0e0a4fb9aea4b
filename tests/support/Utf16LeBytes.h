#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// The bytes of a UTF-16LE file with its byte order mark, spelled out by hand so the tests do
// not lean on the codec they check.
inline std::string utf16LeFile(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

}  // namespace testsupport
