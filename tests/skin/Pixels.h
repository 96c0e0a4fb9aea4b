#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "stormcrest/skin/SkinState.h"

class QWidget;

namespace stormcrest::skin {
class SkinData;
}

namespace skin::test {

// What a control shows, read back as pixels.
QImage drawn(const stormcrest::skin::SkinData& data, const QString& element,
             stormcrest::skin::SkinState state);
QColor centreOf(const QImage& image);
QColor centreOf(QWidget& widget);
// The widget as it is painted now; the widget gets a fixed size first.
QImage grabbed(QWidget& widget);
bool contains(const QImage& image, const QColor& colour);
qsizetype countOf(const QImage& image, const QColor& colour);

}  // namespace skin::test
