/*
 * Reads back what skin drawing and widgets produce as ARGB32 pixels, so tests can compare exact
 * colours. drawn paints one element in one state onto a transparent 60 by 30 image. grabbed
 * resizes the widget before grabbing it, so it leaves the widget at that size. The counting
 * helpers compare colours exactly, pixel by pixel.
 */
#include "Pixels.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "window/SkinData.h"

namespace window::test {

QImage drawn(const SkinData& data, const QString& element, SkinState state) {
    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    data.draw(painter, element, image.rect(), state);
    return image;
}

QColor centreOf(const QImage& image) {
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QColor centreOf(QWidget& widget) {
    return centreOf(grabbed(widget));
}

QImage grabbed(QWidget& widget, QSize size) {
    widget.resize(size);
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool contains(const QImage& image, const QColor& colour) {
    return countOf(image, colour) > 0;
}

qsizetype countOf(const QImage& image, const QColor& colour) {
    return countIn(image, image.rect(), colour);
}

qsizetype countIn(const QImage& image, const QRect& area, const QColor& colour) {
    // Clipping to the image keeps pixelColor within bounds; an area wholly outside the image
    // counts zero.
    const QRect inside = area.intersected(image.rect());
    qsizetype count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixelColor(x, y) == colour) ++count;
        }
    }
    return count;
}

}  // namespace window::test
