/*
 * Checks which images an SVG skin picture may draw. A fixture lays out red PNGs beside the
 * picture, in the skins folder above it and outside it, plus a symbolic link leading out, a FIFO,
 * a very large PNG and an SVG named as a PNG. Each test writes an SVG whose image elements point
 * at one of them over a blue square, so red means the image was drawn and blue that it was
 * refused. Painting runs on a thread of its own so a read that blocks fails the test rather than
 * hanging it. Further tests check the pixel budget shared by one SVG's images, a too-large skin
 * bitmap, and references inside the SVG itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <thread>

#include "SkinFolder.h"
#include "window/SkinData.h"

namespace window::test {
namespace {

const QColor Blue = QColor(0, 0, 255);
const QColor Red = QColor(255, 0, 0);

// A picture of one colour, drawn as a palette of one bit per pixel: a few kilobytes on disk
// however many pixels it holds.
QByteArray redPng(int width, int height) {
    QImage picture(width, height, QImage::Format_Mono);
    // Both palette entries are red, so whatever index the fill leaves, every pixel is red.
    picture.setColorTable({Red.rgb(), Red.rgb()});
    picture.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Embeds the PNG bytes in the SVG as a base64 data URI, for references that carry the image
// instead of naming a file.
QString dataUri(const QByteArray& bytes) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// A blue square with images over it, each given as {x, width, reference}: where an image is
// refused, the blue shows.
struct Placed {
    int x;
    int width;
    QString reference;
};

QByteArray svgWithImages(const QList<Placed>& images) {
    QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "width='20' height='20' viewBox='0 0 20 20'><rect width='20' height='20' fill='#0000ff'/>";
    for (const Placed& image : images) {
        // Each image is stretched to fill its strip, from x to x + width over the full height, so
        // a drawn image covers the blue beneath it; the reference is HTML-escaped before it goes
        // into the attribute.
        svg += QStringLiteral(
                   "<image x='%1' y='0' width='%2' height='20' "
                   "preserveAspectRatio='none' xlink:href='%3'/>")
                   .arg(image.x)
                   .arg(image.width)
                   .arg(image.reference.toHtmlEscaped())
                   .toUtf8();
    }
    return svg + "</svg>";
}

// A skin in skins/ whose element "picture" shows pics/picture.svg.
class SvgImageFixture {
  public:
    // The link points from inside skins/pics to outside/red.png, and the FIFO is made with no
    // writer, so reading it would wait.
    SvgImageFixture() {
        folder.write("skins/pics/red.png", redPng(8, 8));
        folder.write("skins/red-above.png", redPng(8, 8));
        folder.write("outside/red.png", redPng(8, 8));
        folder.write("skins/pics/huge.png", redPng(5700, 5700));
        // nested.png holds SVG text rather than PNG bytes.
        folder.write("skins/pics/nested.png",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                     "<rect width='8' height='8' fill='#ff0000'/></svg>");
        QFile::link(folder.path("outside/red.png"), folder.path("skins/pics/link.png"));
        ::mkfifo(QFile::encodeName(fifo()).constData(), 0600);
    }

    QString fifo() const { return folder.path("skins/pics/pipe.png"); }

    bool load(const QByteArray& svg) {
        // The skin gives [picture] a green Fill, but the SVG's own blue square covers it wherever
        // an image is refused.
        folder.write("skins/pics/picture.svg", svg);
        return data.load(folder.writeSkin("skins/main.ini",
                                          "[picture]\nFill=#00ff00\nPicture=pics/picture.svg\n"));
    }

    // The element drawn at 20 x 20 on a thread of its own: a paint that blocks fails the test
    // instead of hanging it, and is then let go by a writer on the FIFO.
    QImage drawnWithWatchdog() const {
        std::promise<QImage> painted;
        std::future<QImage> result = painted.get_future();
        // The lambda captures by reference, so the thread is joined below before painted and data
        // can go out of scope.
        std::thread painter([&] {
            QImage image(20, 20, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter onImage(&image);
            data.draw(onImage, QStringLiteral("picture"), QRect(0, 0, 20, 20), SkinState::Normal);
            // Ending the painter finishes drawing before the image is handed over.
            onImage.end();
            painted.set_value(image);
        });
        if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "painting the picture blocked";
            // On Linux, opening a FIFO read-write returns at once and counts as a writer, which
            // releases a reader stuck opening it; closing it then gives that reader end of file,
            // so the thread can finish and be joined.
            const int writer = ::open(QFile::encodeName(fifo()).constData(), O_RDWR);
            if (writer >= 0) ::close(writer);
        }
        painter.join();
        return result.get();
    }

    SkinFolder folder;
    SkinData data;
};

struct ImageCase {
    const char* name;
    // Builds the reference from the fixture, since full paths depend on where its folder lives.
    std::function<QString(const SvgImageFixture&)> reference;
    QColor shown;
};

std::ostream& operator<<(std::ostream& out, const ImageCase& c) {
    return out << c.name;
}

class SvgImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(SvgImageTest, ImageInsideAnSvgIsReadByTheSkinsRules) {
    SvgImageFixture fixture;
    // Names are looked up beside the picture, never in the working folder.
    fixture.folder.write("work/only-here.png", redPng(8, 8));
    const QString working = QDir::currentPath();
    // With the working folder at work/, a lookup that fell back to it would find only-here.png.
    ASSERT_TRUE(QDir::setCurrent(fixture.folder.path("work")));
    ASSERT_TRUE(fixture.load(svgWithImages({{0, 20, GetParam().reference(fixture)}})));
    const QImage image = fixture.drawnWithWatchdog();
    // Restored before checking, so later tests start in the folder they began with.
    QDir::setCurrent(working);
    EXPECT_EQ(image.pixelColor(10, 10), GetParam().shown);
}

QString at(const SvgImageFixture& fixture, const char* relative) {
    return fixture.folder.path(QString::fromUtf8(relative));
}

INSTANTIATE_TEST_SUITE_P(
    References, SvgImageTest,
    ::testing::Values(
        ImageCase{"beside_the_picture", [](auto&) { return QStringLiteral("red.png"); }, Red},
        ImageCase{"in_the_skins_folder_above",
                  [](auto&) { return QStringLiteral("../red-above.png"); }, Red},
        ImageCase{"inside_by_its_full_path", [](auto& f) { return at(f, "skins/pics/red.png"); },
                  Red},
        ImageCase{
            "inside_as_a_file_url",
            [](auto& f) { return QUrl::fromLocalFile(at(f, "skins/pics/red.png")).toString(); },
            Red},
        ImageCase{"small_data_uri", [](auto&) { return dataUri(redPng(8, 8)); }, Red},
        ImageCase{"only_in_the_working_folder",
                  [](auto&) { return QStringLiteral("only-here.png"); }, Blue},
        ImageCase{"fifo_by_its_full_path", [](auto& f) { return f.fifo(); }, Blue},
        ImageCase{"fifo_by_its_name", [](auto&) { return QStringLiteral("pipe.png"); }, Blue},
        ImageCase{"device", [](auto&) { return QStringLiteral("/dev/zero"); }, Blue},
        ImageCase{"outside_by_its_full_path", [](auto& f) { return at(f, "outside/red.png"); },
                  Blue},
        ImageCase{"climbing_out", [](auto&) { return QStringLiteral("../../outside/red.png"); },
                  Blue},
        ImageCase{"link_leading_out", [](auto&) { return QStringLiteral("link.png"); }, Blue},
        ImageCase{"web_address", [](auto&) { return QStringLiteral("http://127.0.0.1:9/red.png"); },
                  Blue},
        ImageCase{"svg_named_as_a_bitmap", [](auto&) { return QStringLiteral("nested.png"); },
                  Blue},
        ImageCase{"bitmap_of_5700_by_5700", [](auto&) { return QStringLiteral("huge.png"); }, Blue},
        ImageCase{"data_uri_of_5700_by_5700", [](auto&) { return dataUri(redPng(5700, 5700)); },
                  Blue}),
    [](const ::testing::TestParamInfo<ImageCase>& tested) {
        return std::string(tested.param.name);
    });

TEST(SvgImageBudgetTest, ImagesOfOneSvgShareOnePixelBudget) {
    SvgImageFixture fixture;
    // Each alone would fit; together they would not, so the second is left out.
    fixture.folder.write("skins/pics/large.png", redPng(3000, 3000));
    ASSERT_TRUE(fixture.load(svgWithImages(
        {{0, 10, QStringLiteral("large.png")}, {10, 10, QStringLiteral("large.png")}})));
    const QImage image = fixture.drawnWithWatchdog();
    // The first image, over x 0 to 9, is drawn; the second, over x 10 to 19, is not.
    EXPECT_EQ(image.pixelColor(5, 10), Red);
    EXPECT_EQ(image.pixelColor(15, 10), Blue);
}

TEST(SvgImageBudgetTest, SkinBitmapOfTooManyPixelsIsDrawnFromColours) {
    SkinFolder folder;
    folder.write("skins/huge.png", redPng(5700, 5700));
    SkinData data;
    ASSERT_TRUE(data.load(folder.writeSkin("skins/main.ini", "[picture]\nPicture=huge.png\n")));
    ASSERT_NE(data.element(QStringLiteral("picture")), nullptr);
    // A pixel limit also refuses a plain bitmap named straight in Picture, leaving the element
    // with no picture.
    EXPECT_TRUE(data.element(QStringLiteral("picture"))->look(SkinState::Normal).picture.isNull());
}

// References within the SVG itself stay: gradients and reused shapes still draw.
TEST(SvgImageBudgetTest, ReferencesWithinTheSvgStay) {
    SvgImageFixture fixture;
    ASSERT_TRUE(fixture.load(
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "width='20' height='20' viewBox='0 0 20 20'><defs>"
        "<linearGradient id='g'><stop offset='0' stop-color='#ff0000'/>"
        "<stop offset='1' stop-color='#ff0000'/></linearGradient>"
        "<rect id='r' width='20' height='20' fill='url(#g)'/></defs>"
        "<rect width='20' height='20' fill='#0000ff'/><use xlink:href='#r'/></svg>"));
    // The gradient and the reused rectangle are found by fragment within the SVG, so the red
    // rectangle drawn through use covers the blue one.
    EXPECT_EQ(fixture.drawnWithWatchdog().pixelColor(10, 10), Red);
}

}  // namespace
}  // namespace window::test
