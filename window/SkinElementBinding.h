#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include "window/SkinState.h"

class QPainter;
class QWidget;

namespace window {

class SkinData;
class SkinElement;

// What every skinned control keeps: the skin it draws from (not owned) and the name of its
// element in that skin.
class SkinElementBinding {
  public:
    explicit SkinElementBinding(QString element = {});

    const SkinData* skinData() const { return data_; }
    void setSkinData(const SkinData* data) { data_ = data; }
    const QString& element() const { return element_; }
    void setElement(const QString& element) { element_ = element; }

    // The bound element, or the neutral look when there is no skin or no such element.
    const SkinElement& resolved() const;
    void draw(QPainter& painter, const QRect& rect, SkinState state) const;
    QColor textColour(SkinState state) const;
    QString caption(SkinState state) const;
    // Child labels take their text colour from the palette, so it follows the element.
    void applyTextColour(QWidget& widget) const;

  private:
    const SkinData* data_ = nullptr;
    QString element_;
};

}  // namespace window
