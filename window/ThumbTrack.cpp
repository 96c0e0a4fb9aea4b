/*
 * Maps slider values to thumb pixels and back with QStyle's slider helpers, measured over span(),
 * the groove length less the thumb. The constructor clamps the thumb to the groove's length.
 */
#include "window/ThumbTrack.h"

#include <QStyle>
#include <algorithm>

namespace window {

ThumbTrack::ThumbTrack(const QRect& groove, Qt::Orientation orientation, int thumbLength,
                       bool upsideDown)
    : groove_(groove),
      orientation_(orientation),
      thumbLength_(std::clamp(thumbLength, 0,
                              orientation == Qt::Horizontal ? groove.width() : groove.height())),
      upsideDown_(upsideDown) {}

int ThumbTrack::span() const {
    const int length = orientation_ == Qt::Horizontal ? groove_.width() : groove_.height();
    return length - thumbLength_;
}

int ThumbTrack::along(const QPoint& point) const {
    return orientation_ == Qt::Horizontal ? point.x() - groove_.left() : point.y() - groove_.top();
}

QRect ThumbTrack::thumb(int minimum, int maximum, int value) const {
    // With a groove 100 wide and a thumb 20 long, span is 80, so value 5 of 0 to 10 starts 40
    // pixels in.
    const int start = QStyle::sliderPositionFromValue(minimum, maximum, value, span(), upsideDown_);
    if (orientation_ == Qt::Horizontal)
        return {groove_.left() + start, groove_.top(), thumbLength_, groove_.height()};
    return {groove_.left(), groove_.top() + start, groove_.width(), thumbLength_};
}

int ThumbTrack::valueAt(int minimum, int maximum, int thumbStart) const {
    // Clamping to 0 through span gives the end values for places beyond either end.
    return QStyle::sliderValueFromPosition(minimum, maximum, std::clamp(thumbStart, 0, span()),
                                           span(), upsideDown_);
}

}  // namespace window
