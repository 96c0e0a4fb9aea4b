#pragma once

#include <QColor>
#include <QImage>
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
// The widget as it is painted now; the widget gets a fixed size first.
QImage grabbed(QWidget& widget);
bool contains(const QImage& image, const QColor& colour);
qsizetype countOf(const QImage& image, const QColor& colour);

}  // namespace window::test
