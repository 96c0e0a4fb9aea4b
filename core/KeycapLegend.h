#pragma once

#include <string_view>

namespace stormcrest::core {

// What the keyboard picture prints on each standard key: the legend a real keycap carries, the
// shifted symbol before the plain one ("< ,"), where the key table has short names ("<,").
// A blank separates the words of a legend that may be set on two lines ("Caps Lock").
class KeycapLegend {
  public:
    // The legend of key n (1..104); empty for the space bar and outside 1..104.
    static std::u16string_view of(int keyNumber);
};

}  // namespace stormcrest::core
