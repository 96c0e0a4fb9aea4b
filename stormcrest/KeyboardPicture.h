#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace stormcrest {

// The keyboard as the main window shows it: the case, every keycap with its printed label and
// the places of programmable keys 1-10 on the case's sides, all drawn as vectors from the
// keyboard geometry table, so the picture is crisp at any scale and lies exactly under the hot
// spots placed from the same table.
class KeyboardPicture {
  public:
    static const QColor CaseColour;
    static const QColor CapEdgeColour;
    static const QColor PlaceEdgeColour;

    // Draws in main-window client coordinates; labels take the family of labelFont.
    static void paint(QPainter& painter, const QFont& labelFont);

  private:
    static void paintCase(QPainter& painter);
    static void paintCap(QPainter& painter, const QRectF& cap, const QColor& edge,
                         const QColor& face);
    static void paintLabel(QPainter& painter, const QRectF& face, const QString& label,
                           const QFont& font, const QColor& colour);
    static QRectF faceOf(const QRectF& cap);
};

}  // namespace stormcrest
