#pragma once

#include <QRect>
#include <Qt>

#include "window/SkinState.h"

class QPainter;

namespace window {

class SkinElement;

// One arrow button of a spin edit or scroll bar: its element's Button part, with an arrow drawn
// over it in the part's text colour. The arrow is drawn by the program, so a skin's picture for
// the button serves both directions.
class SkinArrowButton {
  public:
    static void draw(QPainter& painter, const SkinElement& control, const QRect& area,
                     Qt::ArrowType arrow, SkinState state);
};

}  // namespace window
