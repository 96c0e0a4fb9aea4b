#include "stormcrest/ProgramEntry.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>

#include "client/HelpSwitch.h"
#include "client/InstanceNames.h"
#include "client/QuitSwitch.h"
#include "client/SecondStart.h"
#include "core/Messages.h"
#include "platform/qt/InstanceChannel.h"
#include "stormcrest/StormcrestProgram.h"
#include "stormcrest/TZnForm3.h"
#include "window/FontFaces.h"

namespace stormcrest {
namespace {

constexpr const char* Usage =
    "Usage: stormcrest [/q]\n"
    "Configures the keyboard: its profiles, keys, macros and backlight.\n"
    "  /q      end the configuration program that is running, then start\n"
    "  --help  show this text\n"
    "Only one instance runs per user; a second start ends at once.\n";

}  // namespace

int ProgramEntry::run(int argc, char** argv) {
    if (client::HelpSwitch::printUsageIfAsked(argc, argv, Usage)) return 0;
    const std::string commandLine = client::QuitSwitch::commandLine(argc, argv);
    // A second start ends before it opens the display.
    platform::InstanceChannel instance = client::InstanceNames::ConfigurationProgram.channel();
    // A start that asked the running instance to end ends too: it must not open a second
    // program in its place.
    if (client::SecondStart::endsAtOnce(instance, client::QuitSwitch::asksToQuit(commandLine))) {
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stormcrest"));
    window::FontFaces::installSubstitutes();
    try {
        StormcrestProgram program;
        // Launch keys are this program's own from the moment the tray companion can find it:
        // the companion leaves every key to a program that answers. The keyboard's status
        // query starts the watch again later, which changes nothing then.
        program.ZnForm3->startInputWatch();
        // Without the channel a second start cannot find this one: say so where the user sees it.
        if (!instance.listen(program.ZnForm3, {messages::QuitMessage})) {
            std::fprintf(stderr, "stormcrest: single instance off (%s)\n",
                         instance.problem().toLocal8Bit().constData());
        }
        program.ZnForm3->show();
        QApplication::exec();
        // The tray companion takes over the launch keys once it no longer finds this program;
        // it must find nothing before this program stops handling them, not after.
        instance.stopAnswering();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Stormcrest"),
                              QString::fromUtf8(error.what()));
    }
    return 0;
}

}  // namespace stormcrest
