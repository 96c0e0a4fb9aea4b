/*
 * A non-modal warning box parented to the window that asked. tell reuses that window's box if it
 * already has one, so a window never has more than one. On each call the caption and message are
 * read again from the text lookup, with the failed target added on the next line.
 */
#include "stormcrest/OpenFailureMessage.h"

namespace stormcrest {

OpenFailureMessage::OpenFailureMessage(QWidget* window, const window::TextLookup& texts)
    : QMessageBox(window), texts_(texts) {
    setObjectName(QStringLiteral("OpenFailureMessage"));
    setIcon(QMessageBox::Warning);
    // The message and the path are shown as written.
    setTextFormat(Qt::PlainText);
    setStandardButtons(QMessageBox::Ok);
    // Not modal, so the window stays usable while the box is open.
    setModal(false);
}

OpenFailureMessage* OpenFailureMessage::tell(QWidget* window, const window::TextLookup& texts,
                                             const QString& target) {
    // Only direct children are searched, so a box belonging to a child window is not reused here.
    auto* box = window->findChild<OpenFailureMessage*>(QString(), Qt::FindDirectChildrenOnly);
    if (box == nullptr) box = new OpenFailureMessage(window, texts);
    // Caption and text are set on every call, so a reused box shows the latest target in the
    // current wording.
    box->setWindowTitle(box->texts_.textOrBuiltIn(CaptionText));
    box->setText(box->texts_.textOrBuiltIn(MessageText) + QLatin1Char('\n') + target);
    box->show();
    return box;
}

}  // namespace stormcrest
