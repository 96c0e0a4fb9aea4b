/*
 * Vets strings before they reach the desktop opener. A path must be absolute and normalized. An
 * address must use http or https and carry a host. Both reject control characters, and addresses
 * also reject spaces.
 */
#include "core/DesktopTarget.h"

#include <algorithm>

namespace stormcrest::core {
namespace {

// Space and everything below it count, and so does DEL.
bool isControlOrBlank(char c) {
    const auto unit = static_cast<unsigned char>(c);
    return unit <= 0x20 || unit == 0x7F;
}

bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto unit = static_cast<unsigned char>(c);
        return unit < 0x20 || unit == 0x7F;
    });
}

// Only the text is lowered, and only ASCII letters, so the prefix must already be in lower case.
bool startsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char c) {
               return p == (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
           });
}

}  // namespace

// Walks the parts after the leading slash. "/a//b", "/a/./b" and "/a/" fail on an empty or dot
// part. "/" alone fails because its one part is empty.
bool DesktopTarget::isNormalAbsolutePath(std::string_view path) {
    if (!path.starts_with('/') || hasControl(path)) return false;
    std::string_view rest = path.substr(1);
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

bool DesktopTarget::isWebAddress(std::string_view address) {
    std::string_view rest;
    if (startsWithFolded(address, "http://")) {
        rest = address.substr(7);
    } else if (startsWithFolded(address, "https://")) {
        rest = address.substr(8);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;
    // The whole address is scanned, scheme included, so a space anywhere fails.
    return std::none_of(address.begin(), address.end(), isControlOrBlank);
}

}  // namespace stormcrest::core
