// How the main window looks, checked on the window as it renders: at 1x, and once more on a
// screen of twice the scale (the same cases under QT_SCALE_FACTOR=2).
#include <QImage>
#include <vector>

#include "MouseActions.h"
#include "ReadyWindowFixture.h"
#include "stormcrest/TForm6Loading.h"

using namespace stormcrest;

namespace {

qreal askedScale() {
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
               : 1.0;
}

QRect rectOf(const core::KeyRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// The window as it shows now, one image pixel per screen pixel.
QImage rendered(QWidget& window) {
    return window.grab().toImage();
}

// How many screen pixels of the window's area differ between the two images.
int differingPixels(const QImage& one, const QImage& other, const QRect& area, qreal scale) {
    const QRect pixels =
        QRectF(QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale).toRect();
    int differing = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (one.pixel(x, y) != other.pixel(x, y)) ++differing;
    return differing;
}

}  // namespace

class WindowLook : public ReadyWindowFixture {};

TEST_F(WindowLook, ProgressDialogHoldsEveryPartInsideItsClientArea) {
    startReady();
    auto* loading = program->Form6Loading;
    loading->show(false);
    ASSERT_EQ(loading->devicePixelRatioF(), askedScale());
    std::vector<QWidget*> parts{loading->Image2, loading->PBar};
    parts.insert(parts.end(), loading->img.begin(), loading->img.end());
    for (const QWidget* part : parts) {
        SCOPED_TRACE(part->objectName().toStdString());
        EXPECT_TRUE(loading->rect().contains(part->geometry()));
    }
    // The step counter lies below the segments' frame, not over it.
    EXPECT_GT(loading->PBar->geometry().top(), loading->Image2->geometry().bottom());
    loading->close();
}

TEST_F(WindowLook, WindowSystemMovesTheWindowWhereItOffersAMoveOfItsOwn) {
    startReady();
    struct Case {
        const char* what;
        bool offered;
        QPoint moved;
    };
    const Case cases[] = {{"offered", true, {0, 0}}, {"not offered", false, {10, -5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        window().windowDrag().setSystemMove([&] {
            ++asked;
            return c.offered;
        });
        const QPoint start = window().pos();
        mouse::press(&window(), Qt::LeftButton, {400, 150});
        mouse::move(&window(), {410, 145}, Qt::LeftButton);
        mouse::release(&window(), Qt::LeftButton, {410, 145});
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(window().pos(), start + c.moved);
    }
}

TEST_F(WindowLook, MarkerFramesTheKeyItPointsAtAndLeavesTheKeyInView) {
    core::KeyboardModel stored;
    // Profile 1's keys 11-14 on A, the space bar, Backspace and Esc.
    stored.bindings[0] = 46;
    stored.bindings[1] = 73;
    stored.bindings[2] = 30;
    stored.bindings[3] = 1;
    startReady(stored);
    struct Case {
        const char* what;
        QWidget* pointer;
        QRect key;
    };
    const Case cases[] = {
        {"A", standardKey(46), rectOf(core::KeyboardGeometry::key(46))},
        {"space bar", standardKey(73), rectOf(core::KeyboardGeometry::key(73))},
        {"Backspace", standardKey(30), rectOf(core::KeyboardGeometry::key(30))},
        {"Esc", standardKey(1), rectOf(core::KeyboardGeometry::key(1))},
        {"place of key 3", keyButton(3), rectOf(core::KeyboardGeometry::place(3))}};
    const qreal scale = window().devicePixelRatioF();
    ASSERT_EQ(scale, askedScale());
    mouse::move(window().Label11);
    ASSERT_FALSE(window().Imagekbmark->isVisible());
    const QImage unmarked = rendered(window());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mouse::move(c.pointer);
        ASSERT_TRUE(window().Imagekbmark->isVisible());
        const QImage marked = rendered(window());
        // The key looks as it does unmarked, legend and all, up to the rounded corners the frame
        // hugs; around it, in the gap to its neighbours, the frame shows.
        EXPECT_EQ(differingPixels(marked, unmarked, c.key.adjusted(1, 1, -1, -1), scale), 0);
        for (const QRect& beside : {QRect(c.key.left() - 1, c.key.center().y(), 1, 1),
                                    QRect(c.key.right() + 1, c.key.center().y(), 1, 1),
                                    QRect(c.key.center().x(), c.key.top() - 1, 1, 1),
                                    QRect(c.key.center().x(), c.key.bottom() + 1, 1, 1)})
            EXPECT_GT(differingPixels(marked, unmarked, beside, scale), 0);
        mouse::move(window().Label11);
    }
}
