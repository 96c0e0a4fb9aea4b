#include "osdpop/ProgramEntry.h"

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#include "client/HelpSwitch.h"
#include "client/InstanceNames.h"
#include "client/QuitSwitch.h"
#include "client/SecondStart.h"
#include "core/Messages.h"
#include "osdpop/Compositor.h"
#include "osdpop/DBusNotificationSender.h"
#include "osdpop/DisplayRoute.h"
#include "osdpop/NotificationView.h"
#include "osdpop/OsdpopWindow.h"
#include "osdpop/PopupKeyboard.h"
#include "osdpop/PopupPictures.h"
#include "osdpop/PopupWindow.h"
#include "platform/qt/InstanceChannel.h"

namespace osdpop {
namespace {

constexpr const char* Usage =
    "Usage: osdpop [/q]\n"
    "Shows a short picture when the keyboard's profile changes or a media key is pressed.\n"
    "  /q      end the pop-up program that is running\n"
    "  --help  show this text\n"
    "Only one instance runs per user; a second start ends at once.\n";

}  // namespace

int ProgramEntry::run(int argc, char** argv) {
    if (client::HelpSwitch::printUsageIfAsked(argc, argv, Usage)) return 0;
    platform::InstanceChannel instance = client::InstanceNames::Popup.channel();
    if (client::SecondStart::endsAtOnce(
            instance,
            client::QuitSwitch::isExactlyQuit(client::QuitSwitch::commandLine(argc, argv)))) {
        return 0;
    }
    const DisplayRoute route = DisplayRoute::choose(DisplayRoute::current());
    if (!route.platform.isEmpty()) qputenv("QT_QPA_PLATFORM", route.platform);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Osdpop"));
    // Hiding the pop-up must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    PopupKeyboard keyboard;
    const PopupPictures pictures(PopupPictures::installedFolder());
    DBusNotificationSender notifications;
    std::unique_ptr<stormcrest::core::OsdView> popup;
    if (route.mode == DisplayRoute::Mode::Notification) {
        // Built-in pictures are written where the session's files are cleared at log-out.
        const QString extractFolder =
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
            QStringLiteral("/osdpop");
        popup = std::make_unique<NotificationView>(pictures, extractFolder, notifications);
    } else {
        popup = std::make_unique<PopupWindow>(pictures, &Compositor::running);
    }
    OsdpopWindow window(keyboard, *popup);
    if (!instance.listen(&window, {messages::QuitMessage})) {
        std::fprintf(stderr, "osdpop: single instance off (%s)\n",
                     instance.problem().toLocal8Bit().constData());
    }
    window.start();
    return QApplication::exec();
}

}  // namespace osdpop
