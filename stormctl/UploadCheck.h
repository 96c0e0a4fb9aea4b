#pragma once

#include <string>

#include "core/ConfigurationImage.h"

namespace stormctl {

// Refuses a profile whose values the keyboard cannot take, by the same ranges that show marks
// invalid, before anything is sent: a function, a bound key or a lighting value out of range.
class UploadCheck {
  public:
    // part is a profile file's image; profileNumber (1..5) names it in the fault. Empty when
    // every value is in range, else the first fault, e.g. "profile 2 light: logo 255 is out of
    // range 0..1".
    static std::string firstFault(const stormcrest::core::ConfigurationImage& part,
                                  int profileNumber);
};

}  // namespace stormctl
