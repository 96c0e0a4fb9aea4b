/*
 * Drives a horizontal SkinSlider with range 0 to 255 at 140 by 20. The skin gives one section for
 * each way a thumb can be drawn: its own colours, a picture that is missing, a picture that
 * exists, or nothing at all. The tests check the thumb's colour and the groove beside it, the
 * picture's proportions and the held look. They also check the values set by clicks and drags, and
 * that a vertical slider has its maximum at the top. Every test starts on the given section.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ControlInput.h"
#include "Pixels.h"
#include "SkinFolder.h"
#include "window/SkinData.h"
#include "window/SkinSlider.h"

namespace window::test {
namespace {

const QColor GrooveFill(0x10, 0x10, 0x10);
const QColor ElementText(0xe0, 0xe0, 0xe0);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor Blue(0, 0, 255);

constexpr const char* SliderSkin =
    "[given]\nFill=#101010\nText=#e0e0e0\nThumbFill=#ff0000\nThumbFillDown=#00ff00\n"
    "[lostpicture]\nFill=#101010\nText=#e0e0e0\nThumbPicture=pics/none.svg\nThumbFill=#ff0000\n"
    "[picture]\nFill=#101010\nText=#e0e0e0\nThumbPicture=pics/blue.svg\nThumbFill=#ff0000\n"
    "[plain]\nFill=#101010\nText=#e0e0e0\n";

// Ten wide and twenty tall, a 1 : 2 shape that the proportion test depends on.
const QByteArray BlueThumbSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20' viewBox='0 0 10 20'>"
    "<rect width='10' height='20' fill='#0000ff'/></svg>";

class SkinSliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The picture is written before the skin file, under the pics path that the picture
        // section names, so it already exists when the skin is loaded.
        folder.write("pics/blue.svg", BlueThumbSvg);
        ASSERT_TRUE(data.load(folder.writeSkin("slider.ini", SliderSkin)));
        slider.setSkinData(&data);
        slider.setSkinElement(QStringLiteral("given"));
        slider.setRange(0, 255);
        slider.resize(140, 20);
    }

    // Draws the slider afresh and reads the pixel at the thumb's centre.
    QColor thumbColour() {
        return grabbed(slider, slider.size()).pixelColor(slider.thumbRect().center());
    }

    SkinFolder folder;
    SkinData data;
    SkinSlider slider;
};

struct ThumbLookCase {
    const char* element;
    QColor thumb;
};

// The thumb comes from the element's Thumb part: its picture, else its colours, else the
// element's text colour; the groove is the element itself.
TEST_F(SkinSliderTest, ThumbIsDrawnFromThePartWhereverTheValuePutsIt) {
    // lostpicture names a file that was never written, so it falls back to ThumbFill red. plain
    // has no thumb keys, so its thumb takes the element's Text #e0e0e0.
    const std::vector<ThumbLookCase> cases = {
        {"given", Red}, {"lostpicture", Red}, {"picture", Blue}, {"plain", ElementText}};
    for (const ThumbLookCase& c : cases) {
        SCOPED_TRACE(c.element);
        slider.setSkinElement(QString::fromLatin1(c.element));
        for (const int value : {0, 128, 255}) {
            SCOPED_TRACE(value);
            slider.setValue(value);
            const QImage image = grabbed(slider, slider.size());
            const QRect thumb = slider.thumbRect();
            EXPECT_EQ(image.pixelColor(thumb.center()), c.thumb);
            // The groove shows beside the thumb, on whichever side has room.
            const int beside = thumb.left() > 10 ? thumb.left() - 5 : thumb.right() + 5;
            EXPECT_EQ(image.pixelColor(beside, 10), GrooveFill);
        }
    }
}

TEST_F(SkinSliderTest, ThumbPictureKeepsItsProportions) {
    slider.setSkinElement(QStringLiteral("picture"));
    // The picture is half as long as it is wide across the groove.
    EXPECT_EQ(slider.thumbRect().width(), slider.height() / 2);
    slider.resize(140, 40);
    EXPECT_EQ(slider.thumbRect().width(), 20);
}

TEST_F(SkinSliderTest, HeldThumbShowsTheDownLook) {
    slider.setValue(100);
    const QPoint onThumb = slider.thumbRect().center();
    // The given section has ThumbFill red and ThumbFillDown green, so the colour at the thumb's
    // centre shows which look is drawn.
    EXPECT_EQ(thumbColour(), Red);
    press(slider, onThumb);
    EXPECT_EQ(slider.skinState(), SkinState::Down);
    EXPECT_EQ(thumbColour(), Green);
    release(slider, onThumb);
    EXPECT_NE(slider.skinState(), SkinState::Down);
    EXPECT_EQ(thumbColour(), Red);
}

struct DragCase {
    const char* what;
    std::function<void(SkinSlider&)> act;
    double value;
    double within;
};

TEST_F(SkinSliderTest, PressingAndDraggingSetTheValue) {
    const auto middle = [](SkinSlider& s) { return QPoint(s.width() / 2, s.height() / 2); };
    // One pixel of the groove is worth about two colour steps.
    const double pixel = 255.0 / (slider.width() - slider.thumbRect().width());
    // Clicking x 0 must give exactly 0 and the last pixel x 139 exactly 255. The middle may land
    // on 127 or 128, within 1 of 127.5.
    const std::vector<DragCase> cases = {
        {"press on the groove's middle", [&](SkinSlider& s) { click(s, middle(s)); }, 127.5, 1},
        {"press at the start", [](SkinSlider& s) { click(s, QPoint(0, 10)); }, 0, 0},
        {"press at the end", [](SkinSlider& s) { click(s, QPoint(139, 10)); }, 255, 0},
        {"drag beyond the end",
         [&](SkinSlider& s) {
             press(s, middle(s));
             moveTo(s, QPoint(400, 10));
             release(s, QPoint(400, 10));
         },
         255, 0},
        {"drag before the start",
         [&](SkinSlider& s) {
             press(s, middle(s));
             moveTo(s, QPoint(-100, 10));
             release(s, QPoint(-100, 10));
         },
         0, 0},
        // Taken at its edge, the thumb keeps its place and follows the pointer from there.
        {"thumb taken at its edge",
         [](SkinSlider& s) {
             s.setValue(100);
             // right() - 1 lies inside the thumb, so the press grabs it without moving it.
             // Dragging 13 pixels then adds about 13 * pixel to 100.
             const QPoint edge(s.thumbRect().right() - 1, 10);
             press(s, edge);
             EXPECT_EQ(s.value(), 100);
             moveTo(s, edge + QPoint(13, 0));
             release(s, edge + QPoint(13, 0));
         },
         100 + 13 * pixel, 1},
        {"right button",
         [](SkinSlider& s) {
             s.setValue(40);
             // A right-button press at the far end must leave the value at 40.
             press(s, QPoint(139, 10), Qt::RightButton);
             release(s, QPoint(139, 10), Qt::RightButton);
         },
         40, 0},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from 0 unless its own action sets a value first.
        slider.setValue(0);
        c.act(slider);
        EXPECT_NEAR(slider.value(), c.value, c.within);
        EXPECT_FALSE(slider.isSliderDown());
    }
}

TEST_F(SkinSliderTest, VerticalSliderHasItsMaximumAtTheTop) {
    // Resized to 20 by 140 after turning vertical, so y 0 is the maximum end and y 139 the
    // minimum.
    slider.setOrientation(Qt::Vertical);
    slider.resize(20, 140);
    click(slider, QPoint(10, 0));
    EXPECT_EQ(slider.value(), 255);
    EXPECT_EQ(slider.thumbRect().top(), 0);
    click(slider, QPoint(10, 139));
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(slider.thumbRect().bottom(), 139);
}

}  // namespace
}  // namespace window::test
