/*
 * Shows a warning box about a program file that could not be read or written. One box is made at
 * the first message and kept for later ones. Its text comes from the language strings, with any
 * path filled in. It is not modal, so the program keeps running while it is up. A new message that
 * arrives while the box is visible is appended to the old text.
 */
#include "stormcrest/FileNotice.h"

#include <QApplication>

namespace stormcrest {

FileNotice::~FileNotice() = default;

void FileNotice::show(Message message, const std::filesystem::path& file) {
    QString text = texts_.textOrBuiltIn(message);
    // A path given in the call takes the %1 place in the string; with no path, the string stays as
    // written.
    if (!file.empty()) text = text.arg(QString::fromStdString(file.string()));
    if (box_ == nullptr) {
        // Without a parent: the main window is disabled during a read-back.
        box_ = std::make_unique<QMessageBox>(QMessageBox::Warning, QApplication::applicationName(),
                                             QString(), QMessageBox::Ok);
        box_->setTextFormat(Qt::PlainText);
        box_->setObjectName(QStringLiteral("FileNotice"));
        box_->setWindowModality(Qt::NonModal);
    }
    // A box still on screen keeps its earlier messages and adds the new one after a blank line. A
    // message it already contains is not added again, so the same failure twice shows once.
    if (box_->isVisible() && !box_->text().contains(text))
        text = box_->text() + QStringLiteral("\n\n") + text;
    box_->setText(text);
    box_->show();
}

void FileNotice::uploadRefused(core::UploadRefusal why) {
    // Any refusal other than LaunchPaths is reported as a store that could not be written.
    show(why == core::UploadRefusal::LaunchPaths ? LaunchPathsNotWritten : StoreNotWritable);
}

// Null once the box has been closed, even though the box object still exists.
QMessageBox* FileNotice::shown() const {
    return box_ != nullptr && box_->isVisible() ? box_.get() : nullptr;
}

}  // namespace stormcrest
