/*
 * Base for the program's small skinned dialogs: fixes their size, loads their skin file from the
 * program's folder, paints the skin's form element over the whole window, and places them relative
 * to the main window.
 */
#include "stormcrest/SkinnedForm.h"

#include <QPainter>

#include "stormcrest/TZnForm3.h"
#include "suite/ProgramFolder.h"

namespace stormcrest {

SkinnedForm::SkinnedForm(TZnForm3* mainWindow, const QString& objectName, const QString& skinFile,
                         QSize clientSize)
    // Owned by the program, not by the main window: a disabled main window must not disable them.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mainWindow_(mainWindow) {
    setObjectName(objectName);
    setFixedSize(clientSize);
    skin_.load(suite::ProgramFolder::skinFile(skinFile));
}

void SkinnedForm::placeBelowProfileButton(int dx, int dy) {
    // With no main window the dialog stays where it was.
    if (mainWindow_ == nullptr) return;
    const QWidget* button = mainWindow_->bsSkinButtonProfile[2];
    const QPoint origin = mainWindow_->pos();
    // A missing button places the dialog from the main window's corner alone. With the main window
    // at (100, 50), the button at (200, 10), dx 30 and dy 160, the dialog goes to (330, 220).
    const QPoint anchor = button != nullptr ? button->pos() : QPoint();
    move(origin.x() + anchor.x() + dx, origin.y() + anchor.y() + dy);
}

void SkinnedForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    skin_.draw(painter, QStringLiteral("form"), rect(), window::SkinState::Normal);
}

}  // namespace stormcrest
