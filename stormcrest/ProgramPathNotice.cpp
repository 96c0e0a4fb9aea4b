/*
 * Shows a modal warning whose caption and message are looked up by identifier in the program's
 * texts.
 */
#include "stormcrest/ProgramPathNotice.h"

#include <QMessageBox>

namespace stormcrest {
namespace {

constexpr int CaptionText = 31;
constexpr int PathTooLongText = 53;

}  // namespace

void ProgramPathNotice::show(QWidget* parent, const window::TextLookup& texts) {
    QMessageBox notice(QMessageBox::Warning, texts.textOrBuiltIn(CaptionText),
                       texts.textOrBuiltIn(PathTooLongText), QMessageBox::Ok, parent);
    // Plain text keeps any markup inside the looked-up message from being rendered.
    notice.setTextFormat(Qt::PlainText);
    notice.setObjectName(QStringLiteral("ProgramPathNotice"));
    notice.exec();
}

}  // namespace stormcrest
