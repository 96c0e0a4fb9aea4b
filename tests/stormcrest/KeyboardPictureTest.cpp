#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <string>

#include "core/KeyRect.h"
#include "core/KeyboardGeometry.h"
#include "stormcrest/KeyboardPicture.h"

using stormcrest::KeyboardPicture;
using stormcrest::core::KeyboardGeometry;
using stormcrest::core::KeyRect;

namespace {

// The picture as the main window paints it, on a screen of the given scale.
class KeyboardPictureTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        const int scale = GetParam();
        image = QImage(780 * scale, 540 * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        KeyboardPicture::paint(painter, QFont(QStringLiteral("Arial")));
    }

    // The colour of the client pixel (x, y), read where the screen draws its middle.
    QColor at(int x, int y) const {
        const int scale = GetParam();
        return image.pixelColor(x * scale + scale / 2, y * scale + scale / 2);
    }

    // A cap shows its edge colour along its left side and its lower lip, and the case shows
    // one pixel outside every side: the cap lies exactly on the table's rectangle.
    void expectCapOn(const KeyRect& rect, const QColor& edge) const {
        const int middleX = rect.left + rect.width / 2;
        const int middleY = rect.top + rect.height / 2;
        EXPECT_EQ(at(rect.left, middleY), edge);
        EXPECT_EQ(at(middleX, rect.bottom() - 1), edge);
        EXPECT_EQ(at(rect.left - 1, middleY), KeyboardPicture::CaseColour);
        EXPECT_EQ(at(rect.right(), middleY), KeyboardPicture::CaseColour);
        EXPECT_EQ(at(middleX, rect.top - 1), KeyboardPicture::CaseColour);
        EXPECT_EQ(at(middleX, rect.bottom()), KeyboardPicture::CaseColour);
    }

    QImage image;
};

TEST_P(KeyboardPictureTest, EveryKeycapLiesOnItsRectangleInTheTable) {
    for (int n = 1; n <= KeyboardGeometry::KeyCount; ++n) {
        SCOPED_TRACE("key " + std::to_string(n));
        expectCapOn(KeyboardGeometry::key(n), KeyboardPicture::CapEdgeColour);
    }
}

TEST_P(KeyboardPictureTest, EveryPlaceOfKeysOneToTenLiesOnItsRectangleInTheTable) {
    for (int n = 1; n <= KeyboardGeometry::PlaceCount; ++n) {
        SCOPED_TRACE("place " + std::to_string(n));
        expectCapOn(KeyboardGeometry::place(n), KeyboardPicture::PlaceEdgeColour);
    }
}

TEST_P(KeyboardPictureTest, NothingIsDrawnOutsideTheCaseButItsShadow) {
    const KeyRect body = KeyboardGeometry::body();
    constexpr int shadow = 6;
    const QColor untouched(Qt::magenta);
    EXPECT_EQ(at(body.left - shadow, body.top + body.height / 2), untouched);
    EXPECT_EQ(at(body.right() + shadow, body.top + body.height / 2), untouched);
    EXPECT_EQ(at(body.left + body.width / 2, body.top - shadow), untouched);
    EXPECT_EQ(at(body.left + body.width / 2, body.bottom() + shadow), untouched);
}

INSTANTIATE_TEST_SUITE_P(Scales, KeyboardPictureTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& tested) {
                             return "scale" + std::to_string(tested.param);
                         });

}  // namespace
