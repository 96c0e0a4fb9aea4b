#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "core/OsdView.h"
#include "osdpop/PopupPictures.h"

namespace osdpop {

// The pop-up: a frameless picture over every window at the bottom centre of the primary
// screen's work area, which takes neither focus nor clicks. With a compositor its transparent
// parts show what lies below; without one it is cut to the picture's shape.
class PopupWindow : public QWidget, public stormcrest::core::OsdView {
  public:
    PopupWindow(PopupPictures pictures, std::function<bool()> compositing);

    void show(stormcrest::core::OsdSign sign) override;
    void hide() override;

    const QImage& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PopupPictures pictures_;
    std::function<bool()> compositing_;
    QImage picture_;
};

}  // namespace osdpop
