#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class QSvgRenderer;

namespace art {

// One of the suite's pictures by name ("marker", "digit7", ...): an SVG compiled into the
// program, drawn at whatever scale the painter or screen asks, so it stays crisp.
class ArtPicture {
  public:
    static bool exists(const QString& name);
    // The size the picture was drawn for; empty for a name with no picture.
    static QSize size(const QString& name);
    // Draws the picture into the rectangle; a name with no picture draws nothing.
    static void paint(QPainter& painter, const QRectF& target, const QString& name);
    // The picture rendered for a screen of the given scale; null for a name with no picture.
    static QPixmap pixmap(const QString& name, QSize logicalSize, qreal devicePixelRatio);

  private:
    static QString resourcePath(const QString& name);
    // The parsed picture, kept once read: the stopwatch and the marker repaint every second.
    // Null for a name with no valid picture.
    static QSvgRenderer* renderer(const QString& name);
};

}  // namespace art
