#include "stormcrest/ColourFieldPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/ColourField.h"

namespace stormcrest {

using core::ColourField;

ColourFieldPicture::ColourFieldPicture(QWidget* parent) : window::NamedPicture(parent) {
    setPicture(QStringLiteral("colorfield"));
}

QImage ColourFieldPicture::fieldImage() {
    QImage image(ColourField::Width, ColourField::Height, QImage::Format_RGB32);
    for (int row = 0; row < ColourField::Height; ++row) {
        for (int column = 0; column < ColourField::Width; ++column) {
            const core::LightColour colour =
                ColourField::colourAt(ColourField::Left + column, ColourField::Top + row);
            image.setPixel(column, row, qRgb(colour.red, colour.green, colour.blue));
        }
    }
    return image;
}

void ColourFieldPicture::paintEvent(QPaintEvent* event) {
    window::NamedPicture::paintEvent(event);
    static const QImage field = fieldImage();
    QPainter painter(this);
    // Each position's colour fills its whole square on a screen of any scale, unblended.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(
        QRect(ColourField::Left, ColourField::Top, ColourField::Width, ColourField::Height), field);
}

void ColourFieldPicture::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (pressed_)
        pressed_(
            QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))));
}

}  // namespace stormcrest
