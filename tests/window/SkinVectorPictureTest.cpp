/*
 * Loads a one-element skin whose picture is an SVG written into a SkinFolder, then draws or
 * inspects that element to check vector pictures. It checks that they are drawn at the screen's
 * scale rather than from a bitmap, stretched whole or sliced into edges and middle, and dropped in
 * favour of the element's colours when the file cannot be read or is no regular file. A separate
 * parameterised suite feeds the same text to PictureSlices and CaptionMargins and checks that both
 * are read into the same margins or left empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMargins>
#include <QPainter>
#include <QString>
#include <ostream>

#include "Pixels.h"
#include "SkinFolder.h"
#include "window/SkinData.h"
#include "window/SkinElement.h"

namespace window::test {
namespace {

const QColor Blue = QColor(0, 0, 255);
const QColor Red = QColor(255, 0, 0);

// Left half red, right half blue: where a bitmap scaled up would blur, vectors stay sharp.
const QByteArray HalvesSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8' viewBox='0 0 8 8'>"
    "<rect width='4' height='8' fill='#ff0000'/><rect x='4' width='4' height='8' fill='#0000ff'/>"
    "</svg>";
// A red frame four units wide around a blue middle.
const QByteArray FrameSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>"
    "<rect width='20' height='20' fill='#ff0000'/><rect x='4' y='4' width='12' height='12' "
    "fill='#0000ff'/></svg>";

class SkinVectorPictureTest : public ::testing::Test {
  protected:
    const SkinElement* loadWith(const QString& lines) {
        folder.write("skins/pics/halves.svg", HalvesSvg);
        folder.write("skins/pics/frame.svg", FrameSvg);
        // Green is a colour neither SVG uses, so a refused picture shows up as the element's own
        // fill.
        const QString text = QStringLiteral("[picture]\nFill=#00ff00\n") + lines;
        // A failed load gives nullptr, which each test asserts against before using the element.
        if (!data.load(folder.writeSkin("skins/main.ini", text))) return nullptr;
        return data.element("picture");
    }

    // The element drawn over 60 x 30 client pixels on a screen of the given scale.
    QImage drawnAt(qreal scale) const {
        // Sized in device pixels and then given the scale as its ratio, so the painter still works
        // in 60 x 30 logical units: at scale 2 the image is 120 x 60.
        QImage image(static_cast<int>(60 * scale), static_cast<int>(30 * scale),
                     QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        // An ARGB32 QImage starts with undefined contents, so it is cleared before drawing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        data.draw(painter, QStringLiteral("picture"), QRect(0, 0, 60, 30), SkinState::Normal);
        return image;
    }

    SkinFolder folder;
    SkinData data;
};

TEST_F(SkinVectorPictureTest, SvgPictureIsDrawnSharpAtTheScreensScale) {
    const SkinElement* element = loadWith(QStringLiteral("Picture=pics/halves.svg\n"));
    ASSERT_NE(element, nullptr);
    // Confirms the SVG took the vector path, so the sharp edge below cannot come from a bitmap
    // that merely happens to match at scale 1.
    ASSERT_TRUE(element->look(SkinState::Normal).picture.isVector());
    for (const qreal scale : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const QImage image = drawnAt(scale);
        // The halves meet at logical x 30, which lands on device column 30 * scale: at scale 3,
        // column 89 must be pure red and column 90 pure blue, with no blended pixel between.
        const int edge = static_cast<int>(30 * scale);
        const int row = image.height() / 2;
        EXPECT_EQ(image.pixelColor(edge - 1, row), Red);
        EXPECT_EQ(image.pixelColor(edge, row), Blue);
    }
}

TEST_F(SkinVectorPictureTest, SlicedPictureKeepsItsEdgesAndStretchesItsMiddle) {
    ASSERT_NE(loadWith(QStringLiteral("Picture=pics/frame.svg\nPictureSlices=4\n")), nullptr);
    const QImage image = drawn(data, QStringLiteral("picture"), SkinState::Normal);
    // Points within the four outer pixels on each side must be red. Stretched whole, the 20-unit
    // picture would make the left frame twelve pixels wide and (5, 15) would be red; sliced, the
    // frame keeps its four pixels and that point lies in the blue middle.
    for (const QPoint frame : {QPoint(2, 15), QPoint(57, 15), QPoint(30, 2), QPoint(30, 27)}) {
        EXPECT_EQ(image.pixelColor(frame), Red) << frame.x() << "," << frame.y();
    }
    for (const QPoint middle : {QPoint(5, 15), QPoint(54, 15), QPoint(30, 5), QPoint(30, 24)}) {
        EXPECT_EQ(image.pixelColor(middle), Blue) << middle.x() << "," << middle.y();
    }
}

TEST_F(SkinVectorPictureTest, UnslicedPictureIsStretchedWhole) {
    ASSERT_NE(loadWith(QStringLiteral("Picture=pics/frame.svg\n")), nullptr);
    const QImage image = drawn(data, QStringLiteral("picture"), SkinState::Normal);
    // Three times as wide: the frame is twelve pixels thick at the sides.
    EXPECT_EQ(image.pixelColor(10, 15), Red);
    EXPECT_EQ(image.pixelColor(13, 15), Blue);
}

TEST_F(SkinVectorPictureTest, SvgThatCannotBeReadLeavesTheColours) {
    folder.write("skins/pics/broken.svg", "<svg");
    const SkinElement* element = loadWith(QStringLiteral("Picture=pics/broken.svg\n"));
    ASSERT_NE(element, nullptr);
    // The unreadable file leaves no picture at all, and drawing falls back to the Fill=#00ff00
    // that loadWith puts in every skin.
    EXPECT_TRUE(element->look(SkinState::Normal).picture.isNull());
    EXPECT_EQ(centreOf(drawn(data, QStringLiteral("picture"), SkinState::Normal)),
              QColor(0, 255, 0));
}

// An SVG is parsed only when first drawn, yet one that cannot be drawn still hands over to the
// picture its state borrows from, as a missing one does.
TEST_F(SkinVectorPictureTest, StateWhoseSvgCannotBeDrawnBorrowsTheNextPicture) {
    folder.write("skins/pics/broken.svg", "<svg");
    const SkinElement* element =
        loadWith(QStringLiteral("Picture=pics/frame.svg\nPictureHover=pics/broken.svg\n"
                                "PictureDown=pics/broken.svg\nPictureDisabled=pics/broken.svg\n"));
    ASSERT_NE(element, nullptr);
    // Normal has the frame picture and both these states name the broken file; each must draw the
    // frame, whose blue middle sits at the centre and whose red border covers column 1, rather
    // than the green fill.
    for (const SkinState state : {SkinState::Hover, SkinState::Down}) {
        EXPECT_EQ(centreOf(drawn(data, QStringLiteral("picture"), state)), Blue);
        EXPECT_EQ(drawn(data, QStringLiteral("picture"), state).pixelColor(1, 15), Red);
    }
    // Its own disabled picture unusable and no colour for it: the normal look, dimmed.
    EXPECT_TRUE(element->dimsWhenDisabled());
}

// A picture name may lead to a pipe or a device: refused at once, never waited on.
TEST_F(SkinVectorPictureTest, PictureThatIsNoRegularFileLeavesTheColours) {
    const QString pipe = folder.path(QStringLiteral("skins/pics/pipe.svg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pipe).path()));
    // mkfifo does not create folders, hence mkpath first. Opening a FIFO for reading waits for a
    // writer, so a load that opened this name would stall here instead of refusing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const SkinElement* element = loadWith(QStringLiteral("Picture=pics/pipe.svg\n"));
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->look(SkinState::Normal).picture.isNull());
    EXPECT_EQ(centreOf(drawn(data, QStringLiteral("picture"), SkinState::Normal)),
              QColor(0, 255, 0));
}

// Text written after both keys and the margins expected from it, in QMargins order left, top,
// right, bottom.
struct MarginsCase {
    const char* written;
    QMargins read;
};

// Lets gtest print each case as its quoted text when a parameterised run fails.
std::ostream& operator<<(std::ostream& out, const MarginsCase& c) {
    return out << '"' << c.written << '"';
}

class MarginsValueTest : public ::testing::TestWithParam<MarginsCase> {};

TEST_P(MarginsValueTest, MarginsAreReadOrLeftEmpty) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(
        folder.writeSkin("main.ini", QStringLiteral("[one]\nPictureSlices=%1\nCaptionMargins=%1\n")
                                         .arg(QString::fromUtf8(GetParam().written)))));
    const SkinElement* element = data.element("one");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->pictureSlices(), GetParam().read);
    EXPECT_EQ(element->captionMargins(), GetParam().read);
}

// One number sets all four sides; spaces around commas are allowed and text after a semicolon is
// dropped. Two or five numbers, a negative, a non-number or nothing leave default QMargins, all
// zero.
INSTANTIATE_TEST_SUITE_P(Margins, MarginsValueTest,
                         ::testing::Values(MarginsCase{"4", {4, 4, 4, 4}},
                                           MarginsCase{"1, 2,3 ,4", {1, 2, 3, 4}},
                                           MarginsCase{"28,0,4,0 ; icon", {28, 0, 4, 0}},
                                           MarginsCase{"1,2", {}}, MarginsCase{"1,2,3,4,5", {}},
                                           MarginsCase{"-1", {}}, MarginsCase{"1,x,3,4", {}},
                                           MarginsCase{"", {}}));

}  // namespace
}  // namespace window::test
