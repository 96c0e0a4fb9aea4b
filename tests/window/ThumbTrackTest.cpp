/*
 * Parameterised tests check ThumbTrack against five grooves, horizontal and vertical, with more
 * pixels than values and more values than pixels. The minimum and maximum must put the thumb flush
 * with the groove's ends, swapped when upside down. A thumb at any value, read back through along
 * and valueAt, must give that value within half a pixel's worth. Places outside the groove must
 * give the end values. Each check builds a fresh ThumbTrack from the case through track(), and
 * span and valuesPerPixel take their numbers from the same case. A separate test lets an oversized
 * thumb fill its groove.
 */
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <cstdlib>
#include <ostream>
#include <string>

#include "window/ThumbTrack.h"

namespace window::test {
namespace {

struct TrackCase {
    const char* name;
    QRect groove;
    Qt::Orientation orientation;
    int thumbLength;
    bool upsideDown;
    int minimum;
    int maximum;
};

// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const TrackCase& c) {
    return out << c.name;
}

class ThumbTrackTest : public ::testing::TestWithParam<TrackCase> {
  protected:
    ThumbTrack track() const {
        const TrackCase& c = GetParam();
        return ThumbTrack(c.groove, c.orientation, c.thumbLength, c.upsideDown);
    }
    bool horizontal() const { return GetParam().orientation == Qt::Horizontal; }
    // The pixels the thumb's start can take, and so the most one pixel can stand for.
    int span() const {
        const TrackCase& c = GetParam();
        // For scroll_bar this is 106 - 30 = 76 places for the thumb's start.
        return (horizontal() ? c.groove.width() : c.groove.height()) - c.thumbLength;
    }
    int valuesPerPixel() const {
        const TrackCase& c = GetParam();
        // Rounds up: colour_slider gives (255 + 129) / 130 = 2, so the read-back may be 1 off;
        // wide_groove gives (20 + 129) / 130 = 1, so it must match exactly.
        return (c.maximum - c.minimum + span() - 1) / span();
    }
};

TEST_P(ThumbTrackTest, EndValuesPutTheThumbAtTheGroovesEnds) {
    const TrackCase& c = GetParam();
    const QRect low = track().thumb(c.minimum, c.maximum, c.minimum);
    const QRect high = track().thumb(c.minimum, c.maximum, c.maximum);
    // The minimum is at the start, but at the bottom of an upside-down vertical groove.
    const QRect& start = c.upsideDown ? high : low;
    const QRect& end = c.upsideDown ? low : high;
    if (horizontal()) {
        EXPECT_EQ(start.left(), c.groove.left());
        EXPECT_EQ(end.right(), c.groove.right());
        // The thumb spans the groove across and is thumbLength long along it; only the low thumb
        // is measured for this.
        EXPECT_EQ(low.height(), c.groove.height());
        EXPECT_EQ(low.width(), c.thumbLength);
    } else {
        EXPECT_EQ(start.top(), c.groove.top());
        EXPECT_EQ(end.bottom(), c.groove.bottom());
        EXPECT_EQ(low.width(), c.groove.width());
        EXPECT_EQ(low.height(), c.thumbLength);
    }
}

TEST_P(ThumbTrackTest, ThumbAtAValueStandsForThatValue) {
    const TrackCase& c = GetParam();
    for (int value = c.minimum; value <= c.maximum; ++value) {
        SCOPED_TRACE(value);
        const QRect thumb = track().thumb(c.minimum, c.maximum, value);
        // The thumb's top-left corner, turned into a place along the track, must read back as the
        // value it was drawn for.
        const int back = track().valueAt(c.minimum, c.maximum, track().along(thumb.topLeft()));
        EXPECT_LE(std::abs(back - value), valuesPerPixel() / 2);
    }
}

TEST_P(ThumbTrackTest, PlacesBeyondTheGrooveGiveItsEndValues) {
    const TrackCase& c = GetParam();
    const int before = track().valueAt(c.minimum, c.maximum, -100);
    // 100 pixels before the first start place and 100 past the last; an upside-down groove swaps
    // which end gives the maximum.
    const int after = track().valueAt(c.minimum, c.maximum, span() + 100);
    EXPECT_EQ(before, c.upsideDown ? c.maximum : c.minimum);
    EXPECT_EQ(after, c.upsideDown ? c.minimum : c.maximum);
}

INSTANTIATE_TEST_SUITE_P(
    Grooves, ThumbTrackTest,
    ::testing::Values(
        // More pixels than values, and more values than pixels (a colour slider).
        TrackCase{"wide_groove", QRect(0, 0, 140, 20), Qt::Horizontal, 10, false, 0, 20},
        TrackCase{"colour_slider", QRect(0, 0, 140, 20), Qt::Horizontal, 10, false, 0, 255},
        TrackCase{"offset_groove", QRect(30, 5, 100, 10), Qt::Horizontal, 12, false, -5, 5},
        // A scroll bar's groove starts below its up arrow.
        TrackCase{"scroll_bar", QRect(0, 21, 21, 106), Qt::Vertical, 30, false, 0, 12},
        TrackCase{"vertical_slider", QRect(0, 0, 20, 140), Qt::Vertical, 10, true, 0, 255}),
    [](const ::testing::TestParamInfo<TrackCase>& tested) {
        // Each instantiation is named after its case, so a failure names the groove, for example
        // colour_slider.
        return std::string(tested.param.name);
    });

TEST(ThumbTrackLimitTest, ThumbLongerThanTheGrooveFillsIt) {
    const QRect groove(0, 20, 20, 100);
    // A 400-pixel thumb in a 100-pixel groove, with upsideDown left to the constructor's default.
    const ThumbTrack track(groove, Qt::Vertical, 400);
    EXPECT_EQ(track.thumb(0, 10, 0), groove);
    EXPECT_EQ(track.thumb(0, 10, 10), groove);
}

}  // namespace
}  // namespace window::test
