#pragma once

#include <QDialog>
#include <QString>

#include "window/SkinData.h"

namespace stormcrest {

// A small window of the program drawn with its own skin file, placed below the main window's
// third profile button.
class SkinnedForm : public QDialog {
  public:
    SkinnedForm(QWidget* mainWindow, const QString& objectName, const QString& skinFile,
                QSize clientSize);

    const window::SkinData& skinData() const { return skin_; }
    QWidget* mainWindow() const { return mainWindow_; }

  protected:
    // Main window's left + the button's left + dx, its top + the button's top + dy.
    void placeBelowProfileButton(int dx, int dy);
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* mainWindow_;
    window::SkinData skin_;
};

}  // namespace stormcrest
