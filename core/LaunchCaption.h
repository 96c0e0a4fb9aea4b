#pragma once

#include <string>
#include <string_view>

#include "core/PanelText.h"

namespace stormcrest::core {

// A LAUNCH key's panel with its program: the program's file name beside the function's text,
// and the whole path as the hint. A blank path (none chosen, or the single space of a missing
// launch-path entry) leaves the panel as it is.
class LaunchCaption {
  public:
    static PanelText withProgram(PanelText panel, std::u16string_view launchPath);

  private:
    static bool blank(std::u16string_view launchPath);
    static std::u16string_view fileName(std::u16string_view launchPath);
};

}  // namespace stormcrest::core
