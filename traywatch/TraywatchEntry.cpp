#include "traywatch/TraywatchEntry.h"

#include <QApplication>
#include <cstdio>

#include "client/HelpSwitch.h"
#include "client/InstanceNames.h"
#include "client/QuitSwitch.h"
#include "client/SecondStart.h"
#include "core/Messages.h"
#include "platform/qt/InstanceChannel.h"
#include "traywatch/TZnForm3Trayicon.h"

namespace traywatch {
namespace {

constexpr const char* Usage =
    "Usage: traywatch [/q]\n"
    "Shows the keyboard's icon in the notification area: a double click starts the configuration\n"
    "program; a launch key starts its program while the configuration program does not run.\n"
    "  /q      end the traywatch that is running\n"
    "  --help  show this text\n"
    "Only one instance runs per user; a second start ends at once.\n";

}  // namespace

int TraywatchEntry::run(int argc, char** argv) {
    if (client::HelpSwitch::printUsageIfAsked(argc, argv, Usage)) return 0;
    const std::string commandLine = client::QuitSwitch::commandLine(argc, argv);
    platform::InstanceChannel instance = client::InstanceNames::TrayCompanion.channel();
    // Only one runs: a "/q" start asks the running one to end and ends too.
    if (client::SecondStart::endsAtOnce(instance, client::QuitSwitch::asksToQuit(commandLine))) {
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(TZnForm3Trayicon::Caption));
    // No window is ever shown: the program ends by "/q", the session's end or a signal.
    QApplication::setQuitOnLastWindowClosed(false);
    TZnForm3Trayicon form;
    if (!instance.listen(&form, {messages::QuitMessage})) {
        std::fprintf(stderr, "traywatch: single instance off (%s)\n",
                     instance.problem().toLocal8Bit().constData());
    }
    QApplication::exec();
    return 0;
}

}  // namespace traywatch
