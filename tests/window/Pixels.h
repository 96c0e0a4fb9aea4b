#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "window/SkinState.h"

class QWidget;

namespace window {
class SkinData;
}

namespace window::test {

// What a control shows, read back as pixels.
QImage drawn(const SkinData& data, const QString& element, SkinState state);
QColor centreOf(const QImage& image);
QColor centreOf(QWidget& widget);
// The widget as it is painted now, at the given size.
QImage grabbed(QWidget& widget, QSize size = QSize(80, 40));
bool contains(const QImage& image, const QColor& colour);
qsizetype countOf(const QImage& image, const QColor& colour);
// The pixels of colour within area only.
qsizetype countIn(const QImage& image, const QRect& area, const QColor& colour);

}  // namespace window::test
