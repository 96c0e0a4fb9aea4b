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

QImage grabbed(QWidget& widget) {
    widget.resize(80, 40);
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool contains(const QImage& image, const QColor& colour) {
    return countOf(image, colour) > 0;
}

qsizetype countOf(const QImage& image, const QColor& colour) {
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) ++count;
        }
    }
    return count;
}

}  // namespace window::test
