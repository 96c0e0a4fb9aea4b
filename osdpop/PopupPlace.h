#pragma once

#include <QRect>

namespace osdpop {

// Where the pop-up stands: centred at the bottom of the work area, its bottom edge 30 pixels
// above the work area's.
class PopupPlace {
  public:
    static constexpr int Side = 128;
    static constexpr int BottomGap = 30;

    static QRect in(const QRect& workArea);
};

}  // namespace osdpop
