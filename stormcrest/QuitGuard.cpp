#include "stormcrest/QuitGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <cstdint>

#include "core/TransferPhase.h"
#include "stormcrest/QuitQuestion.h"
#include "stormcrest/TZnForm3.h"

namespace stormcrest {

QuitGuard::QuitGuard(TZnForm3& window, QuitQuestion& question, const core::EditSession& session,
                     const core::Transfer& transfer)
    : window_(window), question_(question), session_(session), transfer_(transfer) {
    window_.installEventFilter(this);
    // The session manager ends the session by asking the application to quit.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

QuitGuard::~QuitGuard() {
    window_.removeEventFilter(this);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool QuitGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
        applicationQuits_ = true;
    if (event->type() != QEvent::Close || watched != &window_) return false;
    if (mayClose()) return false;
    event->ignore();
    return true;
}

bool QuitGuard::mayClose() {
    if (applicationQuits_ || !session_.modified()) return true;
    switch (question_.ask()) {
        case QuitQuestion::Answer::Upload:
            return uploadToTheEnd();
        case QuitQuestion::Answer::Quit:
            return true;
        case QuitQuestion::Answer::Stay:
            break;
    }
    return false;
}

bool QuitGuard::uploadToTheEnd() {
    // Only where UPLOAD itself could start it: the keyboard there and the window not locked.
    if (!transfer_.keyboardPresent() || !window_.isEnabled()) return false;
    const std::int32_t readBackFlag = transfer_.readBackFlag();
    window_.bsSkinButtonSetDataClick();
    // An upload that did not start leaves the changes not uploaded.
    if (session_.modified()) return false;
    while (uploading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // A keyboard that left on the way, even if it came back, stopped the upload where it was;
    // its leaving marks the keyboard's memory as one to read back.
    return transfer_.keyboardPresent() && transfer_.readBackFlag() == readBackFlag;
}

bool QuitGuard::uploading() const {
    const core::TransferPhase phase = transfer_.phase();
    return phase == core::TransferPhase::WritingKeys || phase == core::TransferPhase::WritingLights;
}

}  // namespace stormcrest
