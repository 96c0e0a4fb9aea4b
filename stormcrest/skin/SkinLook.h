#pragma once

#include <QColor>
#include <QImage>

namespace stormcrest::skin {

// What one state of a skin element shows. An invalid colour means "nothing there": no fill, no
// border. A picture, when there is one, is drawn instead of fill and border.
struct SkinLook {
    QColor fill;
    QColor border;
    QColor text;
    QImage picture;
};

}  // namespace stormcrest::skin
