#include "osdpop/PopupPlace.h"

namespace osdpop {

QRect PopupPlace::in(const QRect& workArea) {
    // The work area's own left and top count: a panel on the left or at the top moves it.
    const int x = workArea.x() + workArea.width() / 2 - Side / 2;
    const int y = workArea.y() + workArea.height() - Side - BottomGap;
    return {x, y, Side, Side};
}

}  // namespace osdpop
