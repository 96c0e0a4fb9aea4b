#pragma once

#include <QColor>
#include <QString>

#include "window/SkinPicture.h"

namespace window {

// What one state of a skin element shows. An invalid colour means "nothing there": no fill, no
// border. A picture, when there is one, is drawn instead of fill and border. The caption is what
// a button without a caption of its own shows: on a skin without pictures nothing else tells
// the buttons apart.
struct SkinLook {
    QColor fill;
    QColor border;
    QColor text;
    SkinPicture picture{};
    QString caption{};
};

}  // namespace window
