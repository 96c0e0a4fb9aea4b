#pragma once

#include <QPointer>
#include <QRect>

#include "window/NamedPicture.h"

class QEvent;
class QPaintEvent;

namespace stormcrest {

class KeyFrame;

// The marker over the keyboard picture. It keeps the marker's own size and place, and takes the
// mouse there; what the user sees is its picture as a frame around the key or place it points
// at (the one whose marker position it stands at), so that the key's legend stays in view.
class KeyMarker : public window::NamedPicture {
  public:
    explicit KeyMarker(QWidget* parent);
    ~KeyMarker() override;
    KeyMarker(const KeyMarker&) = delete;
    KeyMarker& operator=(const KeyMarker&) = delete;

    // The key or place framed from here, in the parent's coordinates; without one, the marker's
    // own middle, as large as a one-unit key.
    QRect framedKey() const;

  protected:
    bool event(QEvent* event) override;
    // The frame draws the picture.
    void paintEvent(QPaintEvent*) override {}

  private:
    QPointer<KeyFrame> frame_;
};

}  // namespace stormcrest
