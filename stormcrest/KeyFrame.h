#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QPaintEvent;

namespace stormcrest {

// A frame drawn around a key of the keyboard picture from one of the suite's pictures, made for a
// one-unit key: its corners keep their shape and its straight middle stretches to the key's
// size. It lies over the picture and lets the mouse through to the keys.
class KeyFrame : public QWidget {
  public:
    // How far the picture reaches beyond each edge of the key it frames.
    static constexpr int Reach = 7;

    explicit KeyFrame(QWidget* parent);

    // key: in the parent's coordinates; picture: one of the suite's pictures by name.
    void frame(const QRect& key, const QString& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString picture_;
};

}  // namespace stormcrest
