#pragma once

#include <string>
#include <string_view>

namespace stormcrest::core {

// UTF-8 <-> UTF-16 for the model's text fields. Ill-formed input becomes U+FFFD rather than
// being dropped, so a damaged name stays visibly damaged.
class TextCodec {
  public:
    static std::u16string toUtf16(std::string_view utf8);
    static std::string toUtf8(std::u16string_view utf16);
};

}  // namespace stormcrest::core
