// How the main window looks, checked on the window as it renders: at 1x, and once more on a
// screen of twice the scale (the same cases under QT_SCALE_FACTOR=2).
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
