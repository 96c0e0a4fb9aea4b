// The pop-up program on an X server as a user sees it: the screen's pixels where it shows, with a
// compositor that blends its clear parts and without one, where it must be cut to its shape.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>

#include "ChildProcess.h"
#include "RunningEmulator.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "X11Display.h"
#include "client/InstanceNames.h"
#include "osdpop/PopupPictures.h"
#include "osdpop/PopupPlace.h"

namespace {

// Must differ from black and from the picture's middle, which the test asserts before relying on
// it.
constexpr QRgb Desktop = qRgb(0x20, 0xC0, 0x40);
// Matches the 1280x800 Xvfb screen started in SetUp. It is the expected work area when a case sets
// none.
const QRect Screen(0, 0, 1280, 800);

struct ScreenCase {
    const char* name;
    bool compositor;
    std::optional<QRect> workArea;  // set by a panel's window manager; none: the whole screen
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// Compares red, green and blue with up to 2 of slack each and ignores alpha. For example, 0x204080
// is near 0x214282 but not near 0x234080.
bool near(QRgb a, QRgb b) {
    constexpr int Tolerance = 2;
    return std::abs(qRed(a) - qRed(b)) <= Tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= Tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= Tolerance;
}

class X11Screen : public testing::TestWithParam<ScreenCase> {
  protected:
    // Skips rather than fails when Xvfb is missing, or when xcompmgr is missing for a compositor
    // case. -displayfd 1 has Xvfb write the display number it picks to its standard output.
    // -nolisten tcp keeps it off the network.
    void SetUp() override {
        const auto xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
        compositor_ = QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).toStdString();
        if (GetParam().compositor && compositor_.empty()) {
            GTEST_SKIP() << "xcompmgr is not installed";
        }
        server_ = std::make_unique<testsupport::ChildProcess>(
            xvfb.toStdString(),
            std::vector<std::string>{"-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                                     "1280x800x24"},
            temp.path());
        // Waits up to ten seconds for that number. Without it there is no display to use, and the
        // server's error output is shown.
        const auto number = server_->firstOutputLine(std::chrono::seconds(10));
        ASSERT_TRUE(number) << server_->standardError();
        display_ = ":" + *number;
        // Points Qt and the pop-up at this server over xcb, away from Wayland and any real session
        // bus. Their hives and data folder go inside the temporary folder.
        environment.set("DISPLAY", display_);
        environment.set("WAYLAND_DISPLAY", std::nullopt);
        environment.set("QT_QPA_PLATFORM", "xcb");
        environment.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/session_bus_socket");
        environment.set("STORMCREST_HID_BUSES", "emulator");
        environment.set("STORMCREST_MACHINE_HIVE", (temp / "machine").string());
        environment.set("STORMCREST_USER_HIVE", (temp / "user").string());
        environment.set("XDG_DATA_HOME", (temp / "data").string());
    }

    // Polls the condition with brief sleeps for up to ten seconds. It is true once the condition
    // holds.
    static bool waitFor(const std::function<bool()>& condition) {
        return testsupport::waitUntil(condition, std::chrono::seconds(10),
                                      testsupport::sleepBriefly);
    }

    testsupport::TempFolder temp;
    testsupport::ScopedEnvironment environment;
    std::string display_;
    std::string compositor_;

  private:
    std::unique_ptr<testsupport::ChildProcess> server_;
};

}  // namespace

TEST_P(X11Screen, PictureShowsAtItsPlaceInItsShape) {
    const ScreenCase& c = GetParam();
    const X11Display desktop(display_);
    ASSERT_TRUE(desktop.connected());
    // The root colour and work area are set before any compositor or pop-up starts. A compositor
    // case waits until its selection is owned, so the screen is composited when the pop-up
    // appears.
    desktop.fillRoot(Desktop);
    if (c.workArea) desktop.setWorkArea(*c.workArea);
    std::unique_ptr<testsupport::ChildProcess> compositor;
    if (c.compositor) {
        compositor = std::make_unique<testsupport::ChildProcess>(
            compositor_, std::vector<std::string>{}, temp.path());
        ASSERT_TRUE(waitFor([&] { return desktop.composited(); })) << compositor->standardError();
    }
    testsupport::RunningEmulator keyboard("x11-screen");
    testsupport::ChildProcess popup(OSDPOP_BINARY, {}, temp.path());
    // No key is sent until the pop-up's instance channel is found running.
    ASSERT_TRUE(waitFor([] { return client::InstanceNames::Popup.channel().findRunning(); }))
        << popup.standardError();

    // The volume-up picture must have a clear corner and an opaque middle at 64,64 that differs
    // from the desktop. Otherwise the screen checks below could pass without telling clear from
    // opaque.
    const QImage picture =
        osdpop::PopupPictures(QString()).picture(stormcrest::core::OsdSign::VolumeUp);
    ASSERT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the picture's corner is clear";
    ASSERT_EQ(qAlpha(picture.pixel(64, 64)), 255);
    const QRgb middle = picture.pixel(64, 64);
    ASSERT_NE(middle, Desktop);

    ASSERT_TRUE(keyboard.tell({"media", "volup"}));
    std::optional<QRect> place;
    std::optional<QRgb> shownMiddle;
    // Each poll rereads the window's place and the screen pixel 64,64 inside it. It ends once that
    // pixel is near the picture's middle, so a window that is mapped but not yet painted does not
    // end the wait.
    EXPECT_TRUE(waitFor([&] {
        place = desktop.popupPlace();
        if (place) shownMiddle = desktop.pixel(place->topLeft() + QPoint(64, 64));
        return shownMiddle && near(*shownMiddle, middle);
    })) << std::hex
        << shownMiddle.value_or(0) << " in the middle against " << middle << "\n"
        << popup.standardError();
    ASSERT_TRUE(place);
    // Expects the window where PopupPlace puts it in the panel's work area, or in the whole screen
    // when there is none.
    EXPECT_EQ(*place, osdpop::PopupPlace::in(c.workArea.value_or(Screen)));
    // Where the picture is clear the desktop shows as it does beside the pop-up (a compositor
    // paints its own backdrop), never a square of black.
    const QPoint outward[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // Each corner pixel is compared with its diagonal neighbour outside, such as (x-1, y-1) for
    // the top-left. QRect's right and bottom are the last pixels inside, so every neighbour lies
    // off the window.
    const QPoint corners[] = {place->topLeft(), place->topRight(), place->bottomLeft(),
                              place->bottomRight()};
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        const auto beside = desktop.pixel(corners[i] + outward[i]);
        ASSERT_TRUE(beside);
        // Requires a non-black neighbour first, so a black square on both sides cannot pass the
        // equality below.
        EXPECT_NE(*beside, qRgb(0, 0, 0));
        EXPECT_EQ(desktop.pixel(corners[i]), beside) << corners[i].x() << ',' << corners[i].y();
    }
    popup.stop(SIGTERM);
}

// Names each instance after its case, for example
// Desktops/X11Screen.PictureShowsAtItsPlaceInItsShape/compositor.
INSTANTIATE_TEST_SUITE_P(
    Desktops, X11Screen,
    testing::Values(ScreenCase{"noCompositor", false, std::nullopt},
                    ScreenCase{"noCompositorPanelsLeftAndTop", false, QRect(100, 50, 1100, 700)},
                    ScreenCase{"compositor", true, std::nullopt},
                    ScreenCase{"compositorPanelsLeftAndTop", true, QRect(100, 50, 1100, 700)}),
    [](const auto& param) { return std::string(param.param.name); });
