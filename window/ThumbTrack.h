#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

namespace window {

// Where the thumb of a slider or scroll bar sits along its groove, and which value a thumb at a
// given place stands for. Horizontal grooves run left to right; vertical ones top to bottom, or
// bottom to top when upside down (a vertical slider has its maximum at the top).
class ThumbTrack {
  public:
    ThumbTrack(const QRect& groove, Qt::Orientation orientation, int thumbLength,
               bool upsideDown = false);

    // How far a point lies along the groove, from its start.
    int along(const QPoint& point) const;
    // The thumb across the groove's whole width.
    QRect thumb(int minimum, int maximum, int value) const;
    // The value whose thumb starts thumbStart pixels along the groove; places beyond either end
    // give that end's value.
    int valueAt(int minimum, int maximum, int thumbStart) const;

  private:
    // The room the thumb's start can move in.
    int span() const;

    QRect groove_;
    Qt::Orientation orientation_;
    int thumbLength_;
    bool upsideDown_;
};

}  // namespace window
