/*
 * Tests where the pop-up goes on a screen and how PopupWindow behaves as a window. Also tests how
 * PopupPictures chooses between a file in its folder and the built-in picture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBitmap>
#include <QScreen>
#include <fstream>

#include "TempFolder.h"
#include "osdpop/PopupPictures.h"
#include "osdpop/PopupPlace.h"
#include "osdpop/PopupWindow.h"

using stormcrest::core::OsdSign;

namespace {

struct PlaceCase {
    const char* what;
    QRect workArea;
    QRect expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.what;
}

class PopupPlaceTest : public testing::TestWithParam<PlaceCase> {};

}  // namespace

TEST_P(PopupPlaceTest, CentredThirtyPixelsAboveTheWorkAreaBottom) {
    EXPECT_EQ(osdpop::PopupPlace::in(GetParam().workArea), GetParam().expected);
}

// The 128-pixel square is centred across the work area, with its bottom 30 pixels above the area's
// bottom. For {0, 0, 1920, 1040}, x = (1920 - 128) / 2 = 896 and y = 1040 - 128 - 30 = 882. An odd
// width rounds down: (801 - 128) / 2 = 336.
INSTANTIATE_TEST_SUITE_P(
    WorkAreas, PopupPlaceTest,
    testing::Values(
        PlaceCase{"WholeScreenBelowAPanel", {0, 0, 1920, 1040}, {896, 882, 128, 128}},
        PlaceCase{"PanelOnTheLeftAndAtTheTop", {100, 50, 1820, 1030}, {946, 922, 128, 128}},
        PlaceCase{"SecondScreenToTheRight", {1920, 0, 1280, 1024}, {2496, 866, 128, 128}},
        PlaceCase{"OddWidth", {0, 0, 801, 600}, {336, 442, 128, 128}}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(PopupWindow, TakesNeitherFocusNorClicksAndStaysOnTop) {
    osdpop::PopupWindow popup(osdpop::PopupPictures(QString()), [] { return true; });
    const Qt::WindowFlags flags = popup.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(popup.testAttribute(Qt::WA_TranslucentBackground));

    popup.show(OsdSign::PlayPause);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.geometry(),
              osdpop::PopupPlace::in(QGuiApplication::primaryScreen()->availableGeometry()));
    // Showing must not make the pop-up the active window.
    EXPECT_FALSE(QApplication::activeWindow() == &popup);
    popup.hide();
    EXPECT_FALSE(popup.isVisible());
}

// The compositing callback is read on each show. Without a compositor, the window gets a mask cut
// to the picture's shape; once the callback answers true, the next show clears the mask.
TEST(PopupWindow, WithoutCompositorIsCutToThePicturesShape) {
    bool compositing = false;
    osdpop::PopupWindow popup(osdpop::PopupPictures(QString()), [&] { return compositing; });
    popup.show(OsdSign::Profile2);
    const QImage& picture = popup.picture();
    ASSERT_FALSE(picture.isNull());
    const QRegion mask = popup.mask();
    ASSERT_FALSE(mask.isEmpty());
    // The picture's rounded corner is transparent and cut away; its middle stays.
    ASSERT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.contains(QPoint(64, 64)));

    compositing = true;
    popup.show(OsdSign::Profile2);
    EXPECT_TRUE(popup.mask().isEmpty());
}

TEST(PopupPictures, ReplacedFileComesFirstAndTheBuiltInStandsInForAMissingOne) {
    testsupport::TempFolder folder;
    std::ofstream(folder.path() / "volup.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">)"
        << R"(<rect width="128" height="128" fill="#ff0000"/></svg>)";
    // Only volup.svg is in the folder, so VolumeUp comes from that file, red in the middle.
    // VolumeDown falls back to the 128 by 128 built-in, the same one a PopupPictures with no
    // folder gives.
    const osdpop::PopupPictures pictures(QString::fromStdString(folder.path().string() + "/"));

    EXPECT_EQ(pictures.picture(OsdSign::VolumeUp).pixel(64, 64), qRgb(255, 0, 0));
    const QImage builtIn = pictures.picture(OsdSign::VolumeDown);
    EXPECT_EQ(builtIn.size(), QSize(128, 128));
    EXPECT_EQ(builtIn, osdpop::PopupPictures(QString()).picture(OsdSign::VolumeDown));
    EXPECT_NE(qAlpha(builtIn.pixel(64, 64)), 0);
}
