#pragma once

#include <string_view>

namespace stormcrest::core {

// What may be handed to the desktop's opener from the settings, by the rules the launch keys
// follow: nothing it could take for an option, nothing resolved against whatever folder we run
// in, and of addresses only the kind asked for.
class DesktopTarget {
  public:
    // An absolute path without "." or ".." parts, empty parts or control characters; whether
    // it names a file is for the caller to ask.
    static bool isNormalAbsolutePath(std::string_view path);
    // An "http://" or "https://" address (scheme in any case) with a host, without blanks or
    // control characters.
    static bool isWebAddress(std::string_view address);
};

}  // namespace stormcrest::core
