/*
 * Draws a skinned arrow button in two layers. The control's Button part fills the area in the
 * given state, then a solid triangle is painted over it, centred, in that part's text colour.
 * arrowIn sizes the triangle from the area's shorter side, so one picture serves all four
 * directions.
 */
#include "window/SkinArrowButton.h"

#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <algorithm>

#include "window/SkinElement.h"
#include "window/SkinPart.h"

namespace window {
namespace {

// The arrow's height across the button, and how much of the button's short side it takes.
constexpr qreal ArrowShare = 0.45;

QPolygonF arrowIn(const QRectF& area, Qt::ArrowType arrow) {
    const qreal size = std::min(area.width(), area.height()) * ArrowShare;
    const qreal half = size / 2;
    const QPointF c = area.center();
    switch (arrow) {
        case Qt::UpArrow:
            return QPolygonF({{c.x() - size, c.y() + half},
                              {c.x() + size, c.y() + half},
                              {c.x(), c.y() - half}});
        case Qt::DownArrow:
            return QPolygonF({{c.x() - size, c.y() - half},
                              {c.x() + size, c.y() - half},
                              {c.x(), c.y() + half}});
        case Qt::LeftArrow:
            return QPolygonF({{c.x() + half, c.y() - size},
                              {c.x() + half, c.y() + size},
                              {c.x() - half, c.y()}});
        case Qt::RightArrow:
            return QPolygonF({{c.x() - half, c.y() - size},
                              {c.x() - half, c.y() + size},
                              {c.x() + half, c.y()}});
        case Qt::NoArrow:
            break;
    }
    // NoArrow gives an empty polygon, so nothing is drawn over the button.
    return {};
}

}  // namespace

void SkinArrowButton::draw(QPainter& painter, const SkinElement& control, const QRect& area,
                           Qt::ArrowType arrow, SkinState state) {
    if (area.isEmpty()) return;
    const SkinElement button = control.part(SkinPart::Button);
    button.draw(painter, area, state);
    const QColor colour = button.textColour(state);
    // A part with no text colour shows only its button, without an arrow.
    if (!colour.isValid()) return;
    // The painter is saved and restored so the caller's pen, brush and antialiasing are left as
    // they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(arrowIn(QRectF(area), arrow));
    painter.restore();
}

}  // namespace window
