#pragma once

#include <QImage>
#include <QPoint>
#include <functional>

#include "window/NamedPicture.h"

class QMouseEvent;
class QPaintEvent;

namespace stormcrest {

// The backlight colour picture: the suite's picture "colorfield" with the colour field drawn
// into it from core::ColourField, one colour per whole position, so that the colour under a
// press is the one drawn there at any screen scale.
class ColourFieldPicture : public window::NamedPicture {
  public:
    // Any button; the position in whole pixels of the picture.
    using PressHandler = std::function<void(QPoint at)>;

    explicit ColourFieldPicture(QWidget* parent);

    void setPressHandler(PressHandler handler) { pressed_ = std::move(handler); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    static QImage fieldImage();

    PressHandler pressed_;
};

}  // namespace stormcrest
