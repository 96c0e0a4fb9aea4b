#include "stormcrest/ProgramEntry.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "platform/posix/DebugLog.h"
#include "platform/qt/InstanceChannel.h"
#include "core/Messages.h"
#include "stormcrest/FontFaces.h"
#include "stormcrest/QuitSwitch.h"
#include "stormcrest/StormcrestProgram.h"
#include "stormcrest/TZnForm3.h"

namespace stormcrest {
namespace {

const QString WindowClass = QStringLiteral("TZnForm3");

}  // namespace

int ProgramEntry::run(int argc, char** argv) {
    const std::string commandLine = QuitSwitch::commandLine(argc, argv);
    // A second start ends before it opens the display.
    platform::InstanceChannel instance(WindowClass, QString());
    if (QuitSwitch::asksToQuit(commandLine) && instance.findRunning()) {
        instance.post(messages::QuitMessage, 0, 0);
    }
    if (instance.findRunning()) return 0;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stormcrest"));
    FontFaces::installSubstitutes();
    try {
        StormcrestProgram program;
        if (!instance.listen(program.ZnForm3, {messages::QuitMessage})) platform::DebugLog::write("single-instance channel not opened");
        program.ZnForm3->show();
        QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Stormcrest"), QString::fromUtf8(error.what()));
    }
    return 0;
}

}  // namespace stormcrest
