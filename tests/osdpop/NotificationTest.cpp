/*
 * Tests DisplayRoute::choose, which maps a session to a display mode and a platform, and
 * NotificationView, which turns signs into notices for a NotificationSender, together with the
 * pictures those notices carry. RecordingSender takes the sender's place: it logs every notice and
 * answers with scripted ids. That lets a test see how the view carries a returned id into the next
 * notice's replacesId. Each view test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <vector>

#include "TempFolder.h"
#include "osdpop/DisplayRoute.h"
#include "osdpop/NotificationSender.h"
#include "osdpop/NotificationView.h"
#include "osdpop/PopupPictures.h"

using osdpop::DisplayRoute;
using osdpop::Notice;
using osdpop::NotificationView;
using osdpop::PopupPictures;
using stormcrest::core::OsdSign;

namespace {

struct RouteCase {
    const char* name;
    DisplayRoute::Session session;
    DisplayRoute expected;
};

// Lets gtest name a failing case by its name field.
void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.name;
}

class Route : public testing::TestWithParam<RouteCase> {};

constexpr auto Window = DisplayRoute::Mode::Window;
constexpr auto Notification = DisplayRoute::Mode::Notification;

// Keeps what the pop-up sends; answers with the ids it is given, none once they run out.
class RecordingSender : public osdpop::NotificationSender {
  public:
    explicit RecordingSender(std::vector<std::uint32_t> answers) : answers_(std::move(answers)) {}

    // The n-th call answers with answers_[n-1] while there is one. With {7, 7}, calls one and two
    // get 7 and call three gets none; the notice is kept either way.
    std::optional<std::uint32_t> notify(const Notice& notice) override {
        sent.push_back(notice);
        if (sent.size() > answers_.size()) return std::nullopt;
        return answers_[sent.size() - 1];
    }

    std::vector<Notice> sent;

  private:
    std::vector<std::uint32_t> answers_;
};

class NotificationViewTest : public testing::Test {
  protected:
    // The trailing slash lets file names be appended directly, as installed + "volup.svg" does.
    QString folder(const char* name) const {
        return QString::fromStdString((temp / name).string()) + QLatin1Char('/');
    }

    testsupport::TempFolder temp;
};

}  // namespace

TEST_P(Route, FollowsTheSessionAndTheUsersPlatform) {
    EXPECT_EQ(DisplayRoute::choose(GetParam().session), GetParam().expected);
}

// A Wayland display together with an X display routes a window through "xcb"; without an X display
// it falls back to notifications on "offscreen". A platform set by the user leaves the platform
// empty and decides the mode alone: "xcb" and "offscreen" give a window, while "wayland" and
// "wayland;xcb" give notifications.
INSTANTIATE_TEST_SUITE_P(
    Sessions, Route,
    testing::Values(
        RouteCase{"x11", {"", ":0", ""}, {Window, ""}},
        RouteCase{"waylandWithXwayland", {"wayland-0", ":0", ""}, {Window, "xcb"}},
        RouteCase{"waylandWithoutXwayland", {"wayland-0", "", ""}, {Notification, "offscreen"}},
        RouteCase{"usersXcbStands", {"wayland-0", ":0", "xcb"}, {Window, ""}},
        RouteCase{"usersWaylandCannotPlace", {"wayland-0", ":0", "wayland"}, {Notification, ""}},
        RouteCase{"usersWaylandWithFallback", {"wayland-0", "", "wayland;xcb"}, {Notification, ""}},
        RouteCase{"usersOffscreen", {"wayland-0", "", "offscreen"}, {Window, ""}},
        RouteCase{"noDisplayAtAll", {"", "", ""}, {Window, ""}}),
    [](const testing::TestParamInfo<RouteCase>& param) { return param.param.name; });

// The first notice replaces nothing (0) and gets 7, and the next two replace 7. So hide() sends
// nothing and does not drop the id. The "none" folder is never made, so every picture is built in.
TEST_F(NotificationViewTest, EachPictureReplacesTheOneBeforeAndGoesAfterThePopupsTime) {
    RecordingSender sender({7, 7});
    NotificationView view(PopupPictures(folder("none")), folder("extracted"), sender);

    view.show(OsdSign::Profile3);
    view.show(OsdSign::PlayPause);
    view.hide();
    view.show(OsdSign::Stop);

    ASSERT_EQ(sender.sent.size(), 3u);
    EXPECT_EQ(sender.sent[0].replacesId, 0u);
    EXPECT_EQ(sender.sent[1].replacesId, 7u);
    EXPECT_EQ(sender.sent[2].replacesId, 7u);
    EXPECT_EQ(sender.sent[0].summary, "Profile 3");
    EXPECT_EQ(sender.sent[1].summary, "Play/Pause");
    EXPECT_EQ(sender.sent[2].summary, "Stop");
    for (const Notice& notice : sender.sent) {
        EXPECT_EQ(notice.appName, "Osdpop");
        EXPECT_EQ(notice.expireTimeoutMs, 2000);
    }
}

// Every notify here returns none, so the second notice still replaces 0.
TEST_F(NotificationViewTest, UnansweredNotificationIsNotReplacedByTheNext) {
    RecordingSender sender({});
    NotificationView view(PopupPictures(folder("none")), folder("extracted"), sender);

    view.show(OsdSign::Profile1);
    view.show(OsdSign::Profile2);

    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[1].replacesId, 0u);
}

TEST_F(NotificationViewTest, BuiltInPictureIsWrittenOutAndAReplacedOneIsSentAsItsFile) {
    const QString installed = folder("osd");
    temp.makePrivateFolders(temp / "osd");
    QFile svg(installed + QStringLiteral("volup.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
        "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>");
    svg.close();
    RecordingSender sender({1, 2});
    const PopupPictures pictures(installed);
    NotificationView view(pictures, folder("extracted"), sender);

    // VolumeUp has a file in the installed folder and is sent as that file. NextTrack has none, so
    // its built-in picture is written into the extracted folder and sent as that path.
    view.show(OsdSign::VolumeUp);
    view.show(OsdSign::NextTrack);

    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].imagePath, installed + QStringLiteral("volup.svg"));
    const QString extracted = sender.sent[1].imagePath;
    EXPECT_TRUE(extracted.startsWith(folder("extracted"))) << extracted.toStdString();
    EXPECT_EQ(QImage(extracted).convertToFormat(QImage::Format_ARGB32_Premultiplied),
              pictures.picture(OsdSign::NextTrack));
}
