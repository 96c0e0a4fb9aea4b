/*
 * Draws a slider as its skin element with the Thumb part placed by ThumbTrack, and changes the
 * value by dragging. A press anywhere starts a drag, and the thumb centres on the pointer unless
 * the press was on the thumb itself. The thumb's length follows the Thumb picture's proportions
 * when the skin has one. grip_ carries the offset from the press to the moves that follow.
 */
#include "window/SkinSlider.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "window/SkinElement.h"
#include "window/SkinPart.h"
#include "window/SkinPicture.h"

namespace window {
namespace {

// Floor for the thumb length, so a very thin slider still has a thumb to grab.
constexpr int SmallestThumb = 6;
const QSize PlainSize(100, 20);

}  // namespace

SkinSlider::SkinSlider(QWidget* parent)
    : QAbstractSlider(parent), binding_(*this, QStringLiteral("slider")) {
    setOrientation(Qt::Horizontal);
    setFocusPolicy(Qt::StrongFocus);
}

SkinState SkinSlider::skinState() const {
    if (!isEnabled()) return SkinState::Disabled;
    if (isSliderDown()) return SkinState::Down;
    if (hovered_ || hasFocus()) return SkinState::Hover;
    return SkinState::Normal;
}

// A thumb picture keeps its proportions across the groove; a thumb of colours is half as long as
// the groove is wide.
int SkinSlider::thumbLength() const {
    const bool horizontal = orientation() == Qt::Horizontal;
    const int across = horizontal ? height() : width();
    const QSize picture =
        binding_.resolved().part(SkinPart::Thumb).look(SkinState::Normal).picture.size();
    if (!picture.isEmpty()) {
        const int along = horizontal ? picture.width() : picture.height();
        const int wide = horizontal ? picture.height() : picture.width();
        // Example: a horizontal slider 20 pixels high with a thumb picture 10 wide and 30 high
        // gets 20 * 10 / 30 = 6 pixels.
        return std::max(SmallestThumb, across * along / wide);
    }
    return std::max(SmallestThumb, across / 2);
}

ThumbTrack SkinSlider::track() const {
    // A vertical slider has its maximum at the top, unless inverted.
    const bool upsideDown =
        orientation() == Qt::Vertical ? !invertedAppearance() : invertedAppearance();
    return ThumbTrack(rect(), orientation(), thumbLength(), upsideDown);
}

QRect SkinSlider::thumbRect() const {
    return track().thumb(minimum(), maximum(), sliderPosition());
}

QSize SkinSlider::sizeHint() const {
    const QSize picture = binding_.resolved().look(SkinState::Normal).picture.size();
    // The Normal picture, when there is one, sets the hint; otherwise 100 by 20, turned for a
    // vertical slider.
    const QSize horizontal = picture.isEmpty() ? PlainSize : picture;
    return orientation() == Qt::Horizontal ? horizontal : horizontal.transposed();
}

void SkinSlider::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const SkinState state = skinState();
    const SkinElement& element = binding_.resolved();
    element.draw(painter, rect(), state);
    element.part(SkinPart::Thumb).draw(painter, thumbRect(), state);
}

void SkinSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const ThumbTrack groove = track();
    const QPoint at = event->position().toPoint();
    const QRect thumb = thumbRect();
    grip_ =
        thumb.contains(at) ? groove.along(at) - groove.along(thumb.topLeft()) : thumbLength() / 2;
    // The slider is marked down before the position is set, so QAbstractSlider treats the move as
    // part of a drag.
    setSliderDown(true);
    setSliderPosition(groove.valueAt(minimum(), maximum(), groove.along(at) - grip_));
    update();
}

void SkinSlider::mouseMoveEvent(QMouseEvent* event) {
    // Moves made without a held slider are left to the parent.
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    event->accept();
    const ThumbTrack groove = track();
    setSliderPosition(
        groove.valueAt(minimum(), maximum(), groove.along(event->position().toPoint()) - grip_));
}

void SkinSlider::mouseReleaseEvent(QMouseEvent* event) {
    // A release that does not end a drag is ignored.
    if (event->button() != Qt::LeftButton || !isSliderDown()) {
        event->ignore();
        return;
    }
    event->accept();
    setSliderDown(false);
    update();
}

void SkinSlider::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractSlider::enterEvent(event);
}

void SkinSlider::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractSlider::leaveEvent(event);
}

}  // namespace window
