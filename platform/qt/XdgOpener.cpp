#include "platform/qt/XdgOpener.h"

#include <QProcess>
#include <utility>

namespace platform {

XdgOpener::XdgOpener(QObject* parent, QString program)
    : QObject(parent), program_(std::move(program)) {}

void XdgOpener::open(const std::string& target, Failed failed) {
    // The opener would take such a target for one of its options.
    if (target.empty() || target.front() == '-') {
        failed();
        return;
    }
    auto* opener = new QProcess(this);
    opener->setProgram(program_);
    opener->setArguments({QString::fromStdString(target)});
    // The program it starts may run on after us: no pipe of ours may be left to it.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    connect(opener, &QProcess::finished, this,
            [opener, failed](int exitCode, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || exitCode != 0) failed();
                opener->deleteLater();
            });
    // A start that fails ends nothing, so no finish follows it.
    connect(opener, &QProcess::errorOccurred, this, [opener, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        failed();
        opener->deleteLater();
    });
    opener->start();
}

}  // namespace platform
