#pragma once

#include <string>
#include <string_view>

namespace stormctl {

// Text from a file made safe for a terminal: control characters (C0, DEL, C1), line and
// paragraph separators and bidirectional overrides are written as escapes, so a name or path can
// neither fake a line of the listing nor steer the terminal. A backslash is doubled to keep the
// escapes unambiguous; all other text, Japanese included, is kept as is.
class PrintableText {
  public:
    // Bytes that are not UTF-8 are escaped one by one.
    static std::string escaped(std::string_view utf8);
};

}  // namespace stormctl
