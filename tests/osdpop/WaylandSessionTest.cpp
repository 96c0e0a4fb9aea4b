// The pop-up program in a Wayland session without the X11 layer: what the keyboard does reaches
// the desktop's notification service on the session bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QStandardPaths>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>

#include "ChildProcess.h"
#include "PrivateBus.h"
#include "RunningEmulator.h"
#include "ScopedEnvironment.h"
#include "StandInNotifications.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "X11Display.h"
#include "client/InstanceNames.h"
#include "osdpop/PopupPlace.h"

namespace {

class WaylandSession : public testing::Test {
  protected:
    // serviceBus_ is declared after bus_, so the bus exists when the connection is made. The
    // constructor body runs after every member is built, so the environment can take the bus's
    // address too.
    WaylandSession()
        : serviceBus_(QDBusConnection::connectToBus(QString::fromStdString(bus_.address()),
                                                    QStringLiteral("notifications"))) {
        environment.set("DBUS_SESSION_BUS_ADDRESS", bus_.address());
        environment.set("WAYLAND_DISPLAY", "wayland-0");
        environment.set("DISPLAY", std::nullopt);
        environment.set("QT_QPA_PLATFORM", std::nullopt);
        environment.set("STORMCREST_HID_BUSES", "emulator");
    }
    // The service thread stops before the connection it answers on is closed.
    ~WaylandSession() override {
        serviceThread_.quit();
        serviceThread_.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("notifications"));
    }

    void serve() {
        service.moveToThread(&serviceThread_);
        serviceThread_.start();
        ASSERT_TRUE(serviceBus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                               &service, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serviceBus_.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }
    static bool waitFor(const std::function<bool()>& condition) {
        return testsupport::waitUntil(condition, std::chrono::seconds(10),
                                      testsupport::sleepBriefly);
    }
    std::vector<QString> summaries() const {
        std::vector<QString> texts;
        for (const auto& shown : service.shown()) texts.push_back(shown.summary);
        return texts;
    }

    testsupport::TempFolder temp;
    testsupport::ScopedEnvironment environment;
    StandInNotifications service;

  private:
    testsupport::PrivateBus bus_;
    QDBusConnection serviceBus_;
    QThread serviceThread_;
};

}  // namespace

// Where the X11 layer runs, the pop-up goes through it as a window it can place. Needs a Wayland
// compositor that starts the X11 layer: weston.
TEST_F(WaylandSession, WithTheX11LayerThePopupIsAWindowAtItsPlace) {
    // Skipped when either weston or Xwayland cannot be found on the path.
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty()) {
        GTEST_SKIP() << "weston with Xwayland is not installed";
    }
    // A headless weston, with its own socket name and a 1280 by 800 output, also starts the X11
    // layer.
    testsupport::ChildProcess compositor(
        weston.toStdString(),
        {"--backend=headless-backend.so", "--socket=osdpop-tests", "--width=1280", "--height=800",
         "--idle-time=0", "--xwayland"},
        temp.path());
    const std::regex listening("xserver listening on display (:[0-9]+)");
    std::smatch display;
    std::string log;
    // The log is read until the X11 layer names its display. display's submatches point into log,
    // which stays unchanged once the wait stops at the first match.
    ASSERT_TRUE(waitFor([&] {
        log = compositor.standardError();
        return std::regex_search(log, display, listening);
    })) << log;
    // The program is then pointed at this compositor's socket and at the X11 display just found.
    environment.set("WAYLAND_DISPLAY", "osdpop-tests");
    environment.set("DISPLAY", display[1].str());
    testsupport::RunningEmulator keyboard("xwayland-session");
    testsupport::ChildProcess popup(OSDPOP_BINARY, {}, temp.path());
    ASSERT_TRUE(waitFor([] { return client::InstanceNames::Popup.channel().findRunning(); }))
        << popup.standardError();

    ASSERT_TRUE(keyboard.tell({"media", "volup"}));
    std::optional<QRect> shown;
    EXPECT_TRUE(waitFor([&] {
        // The place is read from the X display again on each try, until the pop-up window is found
        // there.
        return (shown = X11Display(display[1].str()).popupPlace()).has_value();
    })) << popup.standardError();
    // The compositor keeps no panel in the X11 layer's work area: the whole output.
    EXPECT_EQ(shown, osdpop::PopupPlace::in(QRect(0, 0, 1280, 800)));
    EXPECT_TRUE(service.shown().empty());
    // Both children are sent SIGTERM, the pop-up first.
    popup.stop(SIGTERM);
    compositor.stop(SIGTERM);
}

TEST_F(WaylandSession, MediaKeysAndProfileChangesGoOutAsNotificationsThatReplaceEachOther) {
    // The service owns its name before the program starts, so the first notice has somewhere to
    // go.
    serve();
    testsupport::RunningEmulator keyboard("wayland-session");
    testsupport::ChildProcess popup(OSDPOP_BINARY, {}, temp.path());
    ASSERT_TRUE(waitFor([] { return client::InstanceNames::Popup.channel().findRunning(); }))
        << popup.standardError();

    ASSERT_TRUE(keyboard.tell({"media", "volup"}));
    // Waiting for each notice before the next key press fixes the order of the notices.
    ASSERT_TRUE(waitFor([&] { return service.shown().size() == 1; })) << popup.standardError();
    ASSERT_TRUE(keyboard.tell({"profile", "3"}));
    ASSERT_TRUE(waitFor([&] { return service.shown().size() == 2; })) << popup.standardError();

    EXPECT_EQ(summaries(),
              (std::vector<QString>{QStringLiteral("Volume up"), QStringLiteral("Profile 3")}));
    const auto shown = service.shown();
    EXPECT_EQ(shown[0].appName, QStringLiteral("Osdpop"));
    EXPECT_EQ(shown[0].expireTimeout, 2000);
    // The second takes the place of the first, by the id the service gave it.
    EXPECT_EQ(shown[0].replacesId, 0u);
    EXPECT_EQ(shown[1].replacesId, StandInNotifications::FirstId);
    EXPECT_TRUE(popup.running());
    popup.stop(SIGTERM);
}
