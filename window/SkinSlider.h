#pragma once

#include <QAbstractSlider>
#include <QRect>
#include <QString>

#include "window/SkinElementBinding.h"
#include "window/SkinState.h"
#include "window/ThumbTrack.h"

class QEnterEvent;
class QEvent;
class QMouseEvent;
class QPaintEvent;

namespace window {

class SkinData;

// A slider drawn from a skin element: the element over the whole control, its Thumb part at the
// value. Pressing the groove moves the thumb there and holds it; keys and the wheel step as any
// slider does. Horizontal, on the element "slider", unless told otherwise.
class SkinSlider : public QAbstractSlider {
    Q_OBJECT
    Q_PROPERTY(QString skinElement READ skinElement WRITE setSkinElement)

  public:
    explicit SkinSlider(QWidget* parent = nullptr);

    // Not owned; nullptr draws the neutral look.
    void setSkinData(const SkinData* skin) { binding_.setSkinData(skin); }
    const SkinData* skinData() const { return binding_.skinData(); }
    QString skinElement() const { return binding_.element(); }
    void setSkinElement(const QString& name) { binding_.setElement(name); }

    // Groove and thumb alike: Down while the thumb is held, Hover under the pointer or with the
    // keyboard's focus.
    SkinState skinState() const;
    QRect thumbRect() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    ThumbTrack track() const;
    int thumbLength() const;

    SkinElementBinding binding_;
    bool hovered_ = false;
    // How far along the thumb the pointer took it.
    int grip_ = 0;
};

}  // namespace window
