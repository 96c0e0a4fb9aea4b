/*
 * Drives a SkinScrollBar sized and ranged like the macro editor's list. Each test gets a fresh
 * folder, skin data and bar from the fixture. SetUp loads the vscrollbar section before the bar is
 * given the data. The tests check where the arrows and thumb lie, how clicks and drags move the
 * value, and which arrow is disabled at either end. They also check that the pixels drawn use the
 * skin's colours.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "ControlInput.h"
#include "Pixels.h"
#include "SkinFolder.h"
#include "window/SkinData.h"
#include "window/SkinScrollBar.h"

namespace window::test {
namespace {

// These constants match the skin's keys: Fill for the track, ThumbFill, ButtonText for an arrow
// that can move, and ButtonTextDisabled for one that cannot.
const QColor TrackFill(0x10, 0x10, 0x10);
const QColor ThumbFill(0xff, 0x00, 0x00);
const QColor ArrowColour(0x00, 0xff, 0x00);
const QColor BlockedArrow(0x00, 0x00, 0xff);

constexpr const char* ScrollSkin =
    "[vscrollbar]\nFill=#101010\nText=#e0e0e0\nThumbFill=#ff0000\n"
    "ButtonText=#00ff00\nButtonTextDisabled=#0000ff\n";

// The macro editor's: 21 x 148, eight rows of twenty events in view.
class SkinScrollBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.load(folder.writeSkin("macro.ini", ScrollSkin)));
        bar.setSkinData(&data);
        bar.resize(21, 148);
        // Range 0 to 12 plus a page of 8 covers twenty rows, eight of them in view.
        bar.setRange(0, 12);
        bar.setPageStep(8);
    }

    // The groove is the strip between the arrows. With arrows at y 0..20 and 127..147, it starts
    // at y 21 and is 127 - 20 - 1 = 106 pixels high.
    QRect groove() const {
        return QRect(0, bar.arrowRect(Qt::UpArrow).bottom() + 1, bar.width(),
                     bar.arrowRect(Qt::DownArrow).top() - bar.arrowRect(Qt::UpArrow).bottom() - 1);
    }

    SkinFolder folder;
    SkinData data;
    SkinScrollBar bar;
};

TEST_F(SkinScrollBarTest, ArrowsSitAtTheEndsAndTheThumbIsAsLongAsThePage) {
    EXPECT_EQ(bar.arrowRect(Qt::UpArrow), QRect(0, 0, 21, 21));
    EXPECT_EQ(bar.arrowRect(Qt::DownArrow), QRect(0, 127, 21, 21));
    const int length = groove().height();
    // Expected thumb length is 106 * 8 / 20 = 42.4 pixels, so a rounded height within one pixel
    // passes.
    EXPECT_NEAR(bar.thumbRect().height(), length * 8.0 / (12 + 8), 1);

    // Nothing to scroll: the thumb fills the groove. A long list: never shorter than it is wide.
    bar.setRange(0, 0);
    EXPECT_EQ(bar.thumbRect(), groove());
    bar.setRange(0, 10000);
    // At range 10000 the proportional length would be under a pixel, so the thumb is held at the
    // bar's width, 21.
    EXPECT_EQ(bar.thumbRect().height(), bar.width());
}

struct ScrollCase {
    const char* what;
    int from;
    std::function<void(SkinScrollBar&)> act;
    int value;
};

TEST_F(SkinScrollBarTest, ArrowsStepALineAndTheGroovePagesAndTheThumbDrags) {
    const auto below = [](SkinScrollBar& b) {
        // A point halfway between the thumb's bottom and the down arrow, so it is always on bare
        // groove whatever the value.
        return QPoint(10, (b.thumbRect().bottom() + b.arrowRect(Qt::DownArrow).top()) / 2);
    };
    const auto above = [](SkinScrollBar& b) {
        return QPoint(10, (b.thumbRect().top() + b.arrowRect(Qt::UpArrow).bottom()) / 2);
    };
    // Points (10, 140) and (10, 5) fall inside the down and up arrows. Paging moves by 8: from 2
    // it reaches 10 and from 10 it reaches 2. From 6 a page down would reach 14, which is clamped
    // to 12. Drags end far outside the bar to show that the value is clamped to 0 or 12.
    const std::vector<ScrollCase> cases = {
        {"down arrow", 6, [](SkinScrollBar& b) { click(b, QPoint(10, 140)); }, 7},
        {"up arrow", 6, [](SkinScrollBar& b) { click(b, QPoint(10, 5)); }, 5},
        {"up arrow at the top", 0, [](SkinScrollBar& b) { click(b, QPoint(10, 5)); }, 0},
        {"down arrow at the bottom", 12, [](SkinScrollBar& b) { click(b, QPoint(10, 140)); }, 12},
        {"groove below the thumb", 2, [&](SkinScrollBar& b) { click(b, below(b)); }, 10},
        {"groove above the thumb", 10, [&](SkinScrollBar& b) { click(b, above(b)); }, 2},
        {"page beyond the end", 6, [&](SkinScrollBar& b) { click(b, below(b)); }, 12},
        {"thumb dragged to the bottom", 0,
         [](SkinScrollBar& b) {
             press(b, b.thumbRect().center());
             moveTo(b, QPoint(10, 400));
             release(b, QPoint(10, 400));
         },
         12},
        {"thumb dragged to the top", 12,
         [](SkinScrollBar& b) {
             press(b, b.thumbRect().center());
             moveTo(b, QPoint(10, -50));
             release(b, QPoint(10, -50));
         },
         0},
        {"thumb taken and let go where it was", 5,
         [](SkinScrollBar& b) { click(b, b.thumbRect().topLeft() + QPoint(2, 2)); }, 5},
    };
    // All cases share one bar, so each starts by setting its own value. isSliderDown must be false
    // afterwards, which shows the release ended any drag.
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.what);
        bar.setValue(c.from);
        c.act(bar);
        EXPECT_EQ(bar.value(), c.value);
        EXPECT_FALSE(bar.isSliderDown());
    }
}

TEST_F(SkinScrollBarTest, ArrowThatCannotGoFurtherIsDrawnDisabled) {
    bar.setValue(0);
    EXPECT_EQ(bar.arrowState(Qt::UpArrow), SkinState::Disabled);
    EXPECT_EQ(bar.arrowState(Qt::DownArrow), SkinState::Normal);
    // At value 0 the up arrow must show only the blocked colour, and the down arrow must show the
    // normal one.
    const QImage top = grabbed(bar, bar.size());
    EXPECT_GT(countIn(top, bar.arrowRect(Qt::UpArrow), BlockedArrow), 0);
    EXPECT_EQ(countIn(top, bar.arrowRect(Qt::UpArrow), ArrowColour), 0);
    EXPECT_GT(countIn(top, bar.arrowRect(Qt::DownArrow), ArrowColour), 0);

    bar.setValue(12);
    const QImage bottom = grabbed(bar, bar.size());
    EXPECT_GT(countIn(bottom, bar.arrowRect(Qt::UpArrow), ArrowColour), 0);
    EXPECT_GT(countIn(bottom, bar.arrowRect(Qt::DownArrow), BlockedArrow), 0);
}

TEST_F(SkinScrollBarTest, HeldArrowShowsItsDownLook) {
    bar.setValue(6);
    const QPoint down(10, 140);
    press(bar, down);
    EXPECT_EQ(bar.arrowState(Qt::DownArrow), SkinState::Down);
    EXPECT_EQ(bar.arrowState(Qt::UpArrow), SkinState::Normal);
    release(bar, down);
    // After release the arrow may show hover, since the pointer is still over it, but never the
    // down look.
    EXPECT_NE(bar.arrowState(Qt::DownArrow), SkinState::Down);
}

TEST_F(SkinScrollBarTest, ThumbIsDrawnWhereTheValueIs) {
    for (const int value : {0, 6, 12}) {
        SCOPED_TRACE(value);
        bar.setValue(value);
        const QImage image = grabbed(bar, bar.size());
        const QRect thumb = bar.thumbRect();
        EXPECT_EQ(image.pixelColor(thumb.center()), ThumbFill);
        // The track shows wherever the thumb is not.
        const int elsewhere = thumb.top() - groove().top() > groove().bottom() - thumb.bottom()
                                  ? groove().top() + 3
                                  : groove().bottom() - 3;
        EXPECT_EQ(image.pixelColor(10, elsewhere), TrackFill);
    }
}

}  // namespace
}  // namespace window::test
