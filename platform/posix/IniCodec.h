#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class IniEncoding { Utf8, Utf8WithBom, Utf16Le };

// Bytes of a profile file <-> text. UTF-16LE is recognised by its byte order mark only; anything
// else is read as UTF-8, with or without a mark.
class IniCodec {
  public:
    struct Decoded {
        std::u16string text;
        IniEncoding encoding = IniEncoding::Utf8;
        // False when encoding the text again would not give back the same bytes (ill-formed
        // UTF-8, a dangling odd byte): such a file may be read but must not be rewritten.
        bool exact = true;
    };

    static Decoded decode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> encode(std::u16string_view text, IniEncoding encoding);
};

}  // namespace platform
