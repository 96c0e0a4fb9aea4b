/*
 * Lays out a scroll bar as two square arrow buttons at its ends and a groove between them, with a
 * thumb sized by pageStep against the whole range. Mouse presses on those regions become line
 * steps, page steps or a drag. Geometry is worked out afresh from the widget's size and range on
 * every call. The mouse handlers set the hover flag, the held arrow and the grip offset, and
 * paintEvent reads them through skinState and arrowState.
 */
#include "window/SkinScrollBar.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "window/SkinArrowButton.h"
#include "window/SkinElement.h"
#include "window/SkinPart.h"

namespace window {
namespace {

// Size hint of a vertical bar; a horizontal one swaps the two.
constexpr int PlainThickness = 17;
constexpr int PlainLength = 100;

}  // namespace

SkinScrollBar::SkinScrollBar(QWidget* parent)
    : QAbstractSlider(parent), binding_(*this, QStringLiteral("vscrollbar")) {
    setOrientation(Qt::Vertical);
    setFocusPolicy(Qt::NoFocus);
    // The arrow under the pointer is drawn hovered.
    setMouseTracking(true);
}

SkinState SkinScrollBar::skinState() const {
    if (!isEnabled()) return SkinState::Disabled;
    if (isSliderDown()) return SkinState::Down;
    if (hovered_) return SkinState::Hover;
    return SkinState::Normal;
}

SkinState SkinScrollBar::arrowState(Qt::ArrowType arrow) const {
    // An arrow at its end of the range is drawn Disabled even while held. For example, the less
    // arrow is Disabled when value equals minimum.
    const bool atEnd = arrow == lessArrow() ? value() <= minimum() : value() >= maximum();
    if (!isEnabled() || atEnd) return SkinState::Disabled;
    if (heldArrow_ == arrow) return SkinState::Down;
    if (hoveredArrow_ == arrow) return SkinState::Hover;
    return SkinState::Normal;
}

Qt::ArrowType SkinScrollBar::lessArrow() const {
    return orientation() == Qt::Vertical ? Qt::UpArrow : Qt::LeftArrow;
}

Qt::ArrowType SkinScrollBar::moreArrow() const {
    return orientation() == Qt::Vertical ? Qt::DownArrow : Qt::RightArrow;
}

// Square buttons, but never more than a quarter of the bar each.
int SkinScrollBar::arrowLength() const {
    const bool vertical = orientation() == Qt::Vertical;
    const int across = vertical ? width() : height();
    const int along = vertical ? height() : width();
    // Example: a bar 17 wide and 40 high gives min(17, 10) = 10, so on a short bar the buttons
    // shrink and the groove keeps half the length.
    return std::min(across, along / 4);
}

QRect SkinScrollBar::arrowRect(Qt::ArrowType arrow) const {
    const int length = arrowLength();
    const bool vertical = orientation() == Qt::Vertical;
    if (arrow == lessArrow())
        return vertical ? QRect(0, 0, width(), length) : QRect(0, 0, length, height());
    if (arrow == moreArrow()) {
        return vertical ? QRect(0, height() - length, width(), length)
                        : QRect(width() - length, 0, length, height());
    }
    return {};
}

QRect SkinScrollBar::groove() const {
    const int length = arrowLength();
    return orientation() == Qt::Vertical ? rect().adjusted(0, length, 0, -length)
                                         : rect().adjusted(length, 0, -length, 0);
}

// The thumb is to the groove as a page is to the whole; never shorter than the bar is wide.
ThumbTrack SkinScrollBar::track() const {
    const QRect space = groove();
    const bool vertical = orientation() == Qt::Vertical;
    const int along = vertical ? space.height() : space.width();
    const int across = vertical ? space.width() : space.height();
    // Example: range 0..90 with pageStep 10 makes whole 100, so a 200-pixel groove gives a page of
    // 20. Using long long keeps along times pageStep out of int arithmetic. A whole of zero or
    // less gives a thumb as long as the groove.
    const long long whole = static_cast<long long>(maximum()) - minimum() + pageStep();
    const long long page = whole > 0 ? static_cast<long long>(along) * pageStep() / whole : along;
    // Capping the minimum at along keeps the thumb from outgrowing a groove that is shorter than
    // the bar is wide.
    const int length = std::max(static_cast<int>(page), std::min(across, along));
    return ThumbTrack(space, orientation(), length);
}

QRect SkinScrollBar::thumbRect() const {
    // Using sliderPosition rather than value means the thumb follows a drag even when tracking is
    // off.
    return track().thumb(minimum(), maximum(), sliderPosition());
}

QSize SkinScrollBar::sizeHint() const {
    const QSize vertical(PlainThickness, PlainLength);
    return orientation() == Qt::Vertical ? vertical : vertical.transposed();
}

void SkinScrollBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const SkinState state = skinState();
    const SkinElement& element = binding_.resolved();
    element.draw(painter, rect(), state);
    for (const Qt::ArrowType arrow : {lessArrow(), moreArrow()})
        SkinArrowButton::draw(painter, element, arrowRect(arrow), arrow, arrowState(arrow));
    element.part(SkinPart::Thumb).draw(painter, thumbRect(), state);
}

Qt::ArrowType SkinScrollBar::arrowAt(const QPoint& point) const {
    for (const Qt::ArrowType arrow : {lessArrow(), moreArrow()}) {
        if (arrowRect(arrow).contains(point)) return arrow;
    }
    return Qt::NoArrow;
}

void SkinScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    const Qt::ArrowType arrow = arrowAt(at);
    if (arrow != Qt::NoArrow) {
        // heldArrow_ keeps this arrow drawn Down until the button is released.
        heldArrow_ = arrow;
        triggerAction(arrow == lessArrow() ? SliderSingleStepSub : SliderSingleStepAdd);
        update();
        return;
    }
    const QRect thumb = thumbRect();
    if (thumb.contains(at)) {
        const ThumbTrack groove = track();
        // grip_ is the pointer's offset from the thumb's leading edge, so a drag keeps that point
        // of the thumb under the pointer instead of jumping the thumb's start to it.
        grip_ = groove.along(at) - groove.along(thumb.topLeft());
        setSliderDown(true);
        update();
        return;
    }
    // A press on neither an arrow, the thumb nor the groove is accepted but does nothing.
    if (!groove().contains(at)) return;
    const bool before =
        orientation() == Qt::Vertical ? at.y() < thumb.top() : at.x() < thumb.left();
    triggerAction(before ? SliderPageStepSub : SliderPageStepAdd);
}

void SkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint at = event->position().toPoint();
    if (isSliderDown()) {
        const ThumbTrack groove = track();
        // The new position is where the thumb's start would be once the grip offset is taken off;
        // ThumbTrack turns that pixel into a value.
        setSliderPosition(groove.valueAt(minimum(), maximum(), groove.along(at) - grip_));
        return;
    }
    // While an arrow is held, hover stays where it was.
    if (heldArrow_ == Qt::NoArrow) setHoveredArrow(arrowAt(at));
}

void SkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    heldArrow_ = Qt::NoArrow;
    if (isSliderDown()) setSliderDown(false);
    // After release, the arrow under the pointer, if any, becomes the hovered one.
    setHoveredArrow(arrowAt(event->position().toPoint()));
    update();
}

void SkinScrollBar::setHoveredArrow(Qt::ArrowType arrow) {
    // Repainting only on a change avoids a repaint for every mouse move within the same arrow.
    if (arrow == hoveredArrow_) return;
    hoveredArrow_ = arrow;
    update();
}

void SkinScrollBar::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    setHoveredArrow(arrowAt(event->position().toPoint()));
    update();
    QAbstractSlider::enterEvent(event);
}

void SkinScrollBar::leaveEvent(QEvent* event) {
    hovered_ = false;
    setHoveredArrow(Qt::NoArrow);
    update();
    QAbstractSlider::leaveEvent(event);
}

}  // namespace window
