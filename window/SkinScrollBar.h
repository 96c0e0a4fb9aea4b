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

// A scroll bar drawn from a skin element: the element over the whole control, an arrow button
// (the Button part) at each end and the Thumb part between them, as long as the page is against
// the whole. An arrow steps one line, the groove beside the thumb one page. Vertical, on the
// element "vscrollbar", unless told otherwise.
class SkinScrollBar : public QAbstractSlider {
    Q_OBJECT
    Q_PROPERTY(QString skinElement READ skinElement WRITE setSkinElement)

  public:
    explicit SkinScrollBar(QWidget* parent = nullptr);

    // Not owned; nullptr draws the neutral look.
    void setSkinData(const SkinData* skin) { binding_.setSkinData(skin); }
    const SkinData* skinData() const { return binding_.skinData(); }
    QString skinElement() const { return binding_.element(); }
    void setSkinElement(const QString& name) { binding_.setElement(name); }

    // Groove and thumb: Down while the thumb is held, Hover under the pointer.
    SkinState skinState() const;
    // An arrow is Down while held and Disabled where the value cannot go further.
    SkinState arrowState(Qt::ArrowType arrow) const;
    // The arrow buttons: up and down (left and right) at the ends.
    QRect arrowRect(Qt::ArrowType arrow) const;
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
    Qt::ArrowType lessArrow() const;
    Qt::ArrowType moreArrow() const;
    Qt::ArrowType arrowAt(const QPoint& point) const;
    int arrowLength() const;
    QRect groove() const;
    ThumbTrack track() const;
    void setHoveredArrow(Qt::ArrowType arrow);

    SkinElementBinding binding_;
    bool hovered_ = false;
    Qt::ArrowType hoveredArrow_ = Qt::NoArrow;
    Qt::ArrowType heldArrow_ = Qt::NoArrow;
    // How far along the thumb the pointer took it.
    int grip_ = 0;
};

}  // namespace window
