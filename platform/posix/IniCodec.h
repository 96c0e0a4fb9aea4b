#pragma once

#include <cstdint>
#include <optional>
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
        // UTF-8, a dangling odd byte).
        bool exact = true;
    };

    static Decoded decode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> encode(std::u16string_view text, IniEncoding encoding);
    // Encodes text that came from `original` and was changed in a few lines: every line still as
    // it was decoded keeps its original bytes, ill-formed ones included. Nullopt when the
    // original's faults cannot be kept that way (UTF-16 with a dangling odd byte).
    static std::optional<std::vector<std::uint8_t>> encodeKeeping(
        std::u16string_view text, std::span<const std::uint8_t> original);
};

}  // namespace platform
