#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <functional>

#include "window/SkinState.h"

class QPainter;
class QWidget;

namespace window {

class SkinData;
class SkinElement;

// What every skinned control keeps: the skin it draws from (not owned) and the name of its
// element in that skin. Changing either redraws the control and renews its size hint, so a
// window shows a state by switching the element's name.
class SkinElementBinding {
  public:
    // restyle, when given, runs after each change, before the redraw: for controls that pass the
    // element's colours on to their children.
    explicit SkinElementBinding(QWidget& control, QString element = {},
                                std::function<void()> restyle = {});

    const SkinData* skinData() const { return data_; }
    void setSkinData(const SkinData* data);
    const QString& element() const { return element_; }
    void setElement(const QString& element);

    // The bound element, or the neutral look when there is no skin or no such element.
    const SkinElement& resolved() const;
    void draw(QPainter& painter, const QRect& rect, SkinState state) const;
    QColor textColour(SkinState state) const;
    QString caption(SkinState state) const;
    // Child labels take their text colour from the palette, so it follows the element.
    void applyTextColour(QWidget& widget) const;

  private:
    void changed();

    QWidget& control_;
    std::function<void()> restyle_;
    const SkinData* data_ = nullptr;
    QString element_;
};

}  // namespace window
