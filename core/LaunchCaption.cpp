/*
 * Adds a LAUNCH program's file name to a panel's caption and its full path to the hint, taking the
 * name after the last '/'.
 */
#include "core/LaunchCaption.h"

#include <algorithm>

namespace stormcrest::core {

PanelText LaunchCaption::withProgram(PanelText panel, std::u16string_view launchPath) {
    if (blank(launchPath)) return panel;
    const std::u16string_view name = fileName(launchPath);
    const std::u16string text = panel.caption.value_or(u"");
    // A missing or empty caption gets just the name; caption "LAUNCH" with path "/usr/bin/gimp"
    // gives "LAUNCH gimp".
    panel.caption = text.empty() ? std::u16string(name) : text + u" " + std::u16string(name);
    panel.hint = std::u16string(launchPath);
    return panel;
}

bool LaunchCaption::blank(std::u16string_view launchPath) {
    // An empty path counts as blank too, since all_of holds on an empty range.
    return std::all_of(launchPath.begin(), launchPath.end(), [](char16_t c) { return c == u' '; });
}

std::u16string_view LaunchCaption::fileName(std::u16string_view launchPath) {
    // Only '/' is a separator, so a path that has only backslashes is returned whole.
    const std::size_t slash = launchPath.find_last_of(u'/');
    // A path that ends in its separator names no file: the whole path stands for it.
    if (slash == std::u16string_view::npos || slash + 1 == launchPath.size()) return launchPath;
    return launchPath.substr(slash + 1);
}

}  // namespace stormcrest::core
