#include "traywatch/TZnForm3Trayicon.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>

#include "art/ArtPicture.h"
#include "client/HidInput.h"
#include "client/MessageDispatch.h"
#include "core/HidCollection.h"
#include "core/Messages.h"
#include "platform/posix/DebugLog.h"
#include "platform/posix/ProgramLauncher.h"
#include "platform/qt/SessionWatch.h"
#include "shared/BuildSettings.h"
#include "suite/ApFlag.h"
#include "traywatch/ConfigurationProgramInstance.h"

namespace traywatch {
namespace {

using stormcrest::core::InputSource;

// Launch keys come from the keyboard itself, on the collection that carries its key events.
constexpr InputSource LaunchKeySource{shared::KeyboardVendorId, shared::KeyboardProductId,
                                      stormcrest::core::NoticeCollection};

QIcon trayIcon() {
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48, 64}) {
        icon.addPixmap(art::ArtPicture::pixmap(QStringLiteral("trayicon"), QSize(side, side), 1.0));
    }
    return icon;
}

}  // namespace

TZnForm3Trayicon::TZnForm3Trayicon(TrayServices services) : services_(std::move(services)) {
    setObjectName(QStringLiteral("ZnForm3Trayicon"));
    if (services_.keyboard == nullptr) services_.keyboard = &devices_;
    if (services_.launcher == nullptr) {
        ownLauncher_ = std::make_unique<platform::ProgramLauncher>();
        services_.launcher = ownLauncher_.get();
    }
    if (services_.configurationProgram == nullptr) {
        ownCheck_ = std::make_unique<ConfigurationProgramInstance>();
        services_.configurationProgram = ownCheck_.get();
    }
    if (services_.programFolder.isEmpty()) {
        services_.programFolder = QCoreApplication::applicationDirPath();
    }
    if (!services_.trayHostAvailable) {
        services_.trayHostAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    }
    launch_ = std::make_unique<stormcrest::core::CompanionLaunch>(
        LaunchKeySource, *services_.configurationProgram, launchPaths_, launchPaths_,
        *services_.launcher);

    TrayIcon1 = new QSystemTrayIcon(trayIcon(), this);
    TrayIcon1->setToolTip(QString::fromLatin1(Tooltip));
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, &TZnForm3Trayicon::iconActivated);
    trayHostTimer_.setInterval(TrayHostCheck);
    connect(&trayHostTimer_, &QTimer::timeout, this, &TZnForm3Trayicon::checkTrayHost);
    sessionWatch_ = new platform::SessionWatch(this, this);
    FormCreate();
}

// The icon leaves the notification area with the program.
TZnForm3Trayicon::~TZnForm3Trayicon() {
    TrayIcon1->hide();
}

void TZnForm3Trayicon::FormCreate() {
    checkTrayHost();
    trayHostTimer_.start();
    services_.keyboard->startInputWatch(*this);
    // The presence or absence message follows once the event loop turns.
    services_.keyboard->startDriver(*this);
    // The keyboard may have changed while nothing watched it: the next start reads it back.
    suite::ApFlag::writeCreatingKey(1);
}

void TZnForm3Trayicon::checkTrayHost() {
    using Action = stormcrest::core::TrayHostPresence::Action;
    switch (trayHost_.observe(services_.trayHostAvailable())) {
        case Action::TellNoIcon:
            platform::DebugLog::write("traywatch: no notification area, the icon is not shown");
            // Shown all the same: a host that comes later may take it by itself.
            TrayIcon1->show();
            break;
        case Action::AddIconAgain:
            TrayIcon1->hide();
            TrayIcon1->show();
            break;
        case Action::Nothing:
            if (!TrayIcon1->isVisible()) TrayIcon1->show();
            break;
    }
}

bool TZnForm3Trayicon::event(QEvent* event) {
    return client::MessageDispatch::dispatch(event, *this) || QObject::event(event);
}

void TZnForm3Trayicon::HandleHidInput(std::uintptr_t source, std::intptr_t bytes) {
    const client::HidInput input = client::HidInput::unpack(source, bytes);
    launch_->inputReport({input.vendorId, input.productId, input.collection}, input.bytes);
}

void TZnForm3Trayicon::HandleDeviceAbsent() {
    suite::ApFlag::writeIfKeyExists(1);
}

void TZnForm3Trayicon::HandleSessionChange(std::uintptr_t change) {
    if (change == messages::SessionConnected) suite::ApFlag::writeIfKeyExists(1);
}

void TZnForm3Trayicon::TrayIcon1Click() {
    if (clicks_.click(now())) startConfigurationProgram();
}

void TZnForm3Trayicon::iconActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) TrayIcon1Click();
    // A host that reports the double click itself has taken both releases into it.
    if (reason == QSystemTrayIcon::DoubleClick) {
        TrayIcon1Click();
        TrayIcon1Click();
    }
}

// The configuration program installed beside this one, started as a launch key's program is.
void TZnForm3Trayicon::startConfigurationProgram() {
    const QString program = QDir(services_.programFolder).filePath(QStringLiteral("stormcrest"));
    services_.launcher->open(program.toStdU16String());
}

stormcrest::core::TransferTime TZnForm3Trayicon::now() const {
    if (services_.clock) return services_.clock();
    return std::chrono::duration_cast<stormcrest::core::TransferTime>(
        std::chrono::steady_clock::now() - origin_);
}

}  // namespace traywatch
