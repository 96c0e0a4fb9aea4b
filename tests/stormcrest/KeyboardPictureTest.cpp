/*
 * Paints the keyboard picture into a magenta-filled image at device pixel ratios 1 and 2, then
 * checks the painted pixels against the geometry table. Each key and each place must sit exactly
 * on its rectangle, and nothing may reach beyond the case's shadow. Each legend must carry the
 * keycap's own text at the largest size that fits, and stand out from its face by at least 4.5:1.
 * SetUp paints once per test, and every check reads pixels through at(), so one logical point is
 * tested at both scales.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <cmath>
#include <string>
#include <vector>

#include "core/KeyRect.h"
#include "core/KeyboardGeometry.h"
#include "core/KeycapLegend.h"
#include "stormcrest/KeyboardPicture.h"

using stormcrest::KeyboardPicture;
using stormcrest::core::KeyboardGeometry;
using stormcrest::core::KeycapLegend;
using stormcrest::core::KeyRect;

namespace {

// WCAG 2 relative luminance of an sRGB colour.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        // Channels at or below 0.03928 are scaled linearly, and brighter ones follow the 2.4 power
        // curve; a channel of 1.0 stays 1.0, so white has luminance 1.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& one, const QColor& other) {
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    // The ratio runs from 1 to 21; white against black gives (1 + 0.05) / (0 + 0.05) = 21, and 4.5
    // is the WCAG AA threshold used below.
    return (lighter + 0.05) / (darker + 0.05);
}

QRectF rectFOf(const KeyRect& rect) {
    return QRectF(rect.left, rect.top, rect.width, rect.height);
}

// The picture as the main window paints it, on a screen of the given scale.
class KeyboardPictureTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        const int scale = GetParam();
        // The image is sized in client pixels times the scale, and its device pixel ratio lets the
        // painter keep client coordinates; a pixel left magenta was never painted.
        image = QImage(780 * scale, 540 * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        KeyboardPicture::paint(painter, KeyboardPicture::legendFont());
    }

    // The colour of the client pixel (x, y), read where the screen draws its middle.
    QColor at(int x, int y) const {
        const int scale = GetParam();
        // Reads the centre device pixel of a client pixel: at scale 2, client (10, 5) reads device
        // (21, 11), and at scale 1 scale / 2 is 0, so the pixel itself is read.
        return image.pixelColor(x * scale + scale / 2, y * scale + scale / 2);
    }

    // A cap shows its edge colour along its left side and its lower lip, and the case shows
    // one pixel outside every side: the cap lies exactly on the table's rectangle.
    void expectCapOn(const KeyRect& rect, const QColor& edge) const {
        const int middleX = rect.left + rect.width / 2;
        const int middleY = rect.top + rect.height / 2;
        EXPECT_EQ(at(rect.left, middleY), edge);
        EXPECT_EQ(at(middleX, rect.bottom() - 1), edge);
        // The code treats right() and bottom() as the first pixels past the cap, since bottom() -
        // 1 must show the edge and bottom() must show the case.
        EXPECT_EQ(at(rect.left - 1, middleY), KeyboardPicture::CaseColour);
        EXPECT_EQ(at(rect.right(), middleY), KeyboardPicture::CaseColour);
        EXPECT_EQ(at(middleX, rect.top - 1), KeyboardPicture::CaseColour);
        EXPECT_EQ(at(middleX, rect.bottom()), KeyboardPicture::CaseColour);
    }

    // The legend's lines within the cap's face across and within the cap from top to bottom,
    // measured on the picture's own device; one pixel larger they would not be, unless the
    // legend is set as large as any.
    void expectFitsLargest(const KeyboardPicture::Legend& legend, const KeyRect& key,
                           int largest) const {
        const QRectF cap = rectFOf(key);
        const qreal faceWidth = KeyboardPicture::faceOf(cap).width();
        const auto fits = [&](const QFont& font, const QStringList& lines) {
            // Measuring on the image uses its device pixel ratio, so the font sizes match what was
            // actually painted at this scale.
            const QFontMetricsF metrics(font, &image);
            for (const QString& line : lines)
                if (metrics.horizontalAdvance(line) > faceWidth) return false;
            // The lines are stacked at the full line height, so n lines need n times height()
            // within the cap.
            return metrics.height() * static_cast<qreal>(lines.size()) <= cap.height();
        };
        EXPECT_TRUE(fits(legend.font, legend.lines)) << legend.font.pixelSize() << "px";
        // At or above the size limit there is no larger size to reject.
        if (legend.font.pixelSize() >= largest) return;
        QFont larger = legend.font;
        larger.setPixelSize(legend.font.pixelSize() + 1);
        const QString text = legend.lines.join(QLatin1Char(' '));
        // One pixel larger must fail both as a single line and broken at every space, the two
        // extremes of wrapping.
        EXPECT_FALSE(fits(larger, {text}));
        EXPECT_FALSE(fits(larger, text.split(QLatin1Char(' '))));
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
    // The shadow may reach up to 6 client pixels out; a point that far from each side must stay
    // magenta.
    constexpr int shadow = 6;
    const QColor untouched(Qt::magenta);
    EXPECT_EQ(at(body.left - shadow, body.top + body.height / 2), untouched);
    EXPECT_EQ(at(body.right() + shadow, body.top + body.height / 2), untouched);
    EXPECT_EQ(at(body.left + body.width / 2, body.top - shadow), untouched);
    EXPECT_EQ(at(body.left + body.width / 2, body.bottom() + shadow), untouched);
}

TEST_P(KeyboardPictureTest, EveryLegendIsTheKeycapsOwnAndFitsInTheLargestTypeTheKeyAllows) {
    const QFont family = KeyboardPicture::legendFont();
    for (int n = 1; n <= KeyboardGeometry::KeyCount; ++n) {
        SCOPED_TRACE("key " + std::to_string(n));
        const KeyboardPicture::Legend legend = KeyboardPicture::keyLegend(n, family);
        const QString own = QString::fromStdU16String(std::u16string(KeycapLegend::of(n)));
        // Joining the lines with spaces must give back the keycap's text, so wrapping only breaks
        // at spaces and drops nothing.
        EXPECT_EQ(legend.lines.join(QLatin1Char(' ')), own);
        if (own.isEmpty()) continue;
        expectFitsLargest(legend, KeyboardGeometry::key(n),
                          own.size() == 1 ? KeyboardPicture::LargestGlyphPixels
                                          : KeyboardPicture::LargestWordPixels);
    }
    for (int n = 1; n <= KeyboardGeometry::PlaceCount; ++n) {
        SCOPED_TRACE("place " + std::to_string(n));
        const KeyboardPicture::Legend legend = KeyboardPicture::placeLegend(n, family);
        EXPECT_EQ(legend.lines, QStringList{QString::number(n)});
        expectFitsLargest(
            legend, KeyboardGeometry::place(n),
            n < 10 ? KeyboardPicture::LargestGlyphPixels : KeyboardPicture::LargestWordPixels);
    }
}

TEST_P(KeyboardPictureTest, LegendsStandOutFromTheirCapsAsTheyAreDrawn) {
    struct Look {
        const char* what;
        KeyboardPicture::CapLook colours;
        std::vector<KeyRect> caps;
        // A point of a face with no legend on it.
        QPoint bare;
    };
    std::vector<KeyRect> keys;
    for (int n = 1; n <= KeyboardGeometry::KeyCount; ++n) keys.push_back(KeyboardGeometry::key(n));
    std::vector<KeyRect> places;
    for (int n = 1; n <= KeyboardGeometry::PlaceCount; ++n)
        places.push_back(KeyboardGeometry::place(n));
    // Points a few pixels in from the left edge, at mid-height, of key 73 and place 1 are taken as
    // bare face, free of legend ink.
    const KeyRect space = KeyboardGeometry::key(73);
    const KeyRect place = KeyboardGeometry::place(1);
    const Look looks[] = {{"standard keys",
                           KeyboardPicture::StandardCap,
                           keys,
                           {space.left + 4, space.top + space.height / 2}},
                          {"places",
                           KeyboardPicture::PlaceCap,
                           places,
                           {place.left + 3, place.top + place.height / 2}}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        const KeyboardPicture::CapLook& colours = look.colours;
        // The legend colour must clear 4.5:1 against both ends of the face gradient before any
        // pixels are read.
        EXPECT_GE(contrast(colours.legend, colours.faceTop), 4.5);
        EXPECT_GE(contrast(colours.legend, colours.faceBottom), 4.5);
        // As drawn at this scale: the legends' strongest ink against the bare face.
        QColor ink = colours.faceBottom;
        for (const KeyRect& cap : look.caps)
            for (int y = cap.top; y < cap.bottom(); ++y)
                for (int x = cap.left; x < cap.right(); ++x)
                    if (luminance(at(x, y)) > luminance(ink)) ink = at(x, y);
        const QColor face = at(look.bare.x(), look.bare.y());
        EXPECT_GE(contrast(ink, face), 4.5)
            << ink.name().toStdString() << " on " << face.name().toStdString();
    }
}

// Every test runs once per scale, and the name generator adds the suffixes scale1 and scale2.
INSTANTIATE_TEST_SUITE_P(Scales, KeyboardPictureTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& tested) {
                             return "scale" + std::to_string(tested.param);
                         });

}  // namespace
