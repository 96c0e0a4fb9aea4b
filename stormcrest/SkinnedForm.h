#pragma once

#include <QDialog>
#include <QString>

#include "window/SkinData.h"

namespace stormcrest {

class TZnForm3;

// A small window of the program drawn with its own skin file, placed below the main window's
// third profile button.
class SkinnedForm : public QDialog {
  public:
    SkinnedForm(TZnForm3* mainWindow, const QString& objectName, const QString& skinFile,
                QSize clientSize);

    const window::SkinData& skinData() const { return skin_; }
    TZnForm3* mainWindow() const { return mainWindow_; }

  protected:
    // Main window's left + the button's left + dx, its top + the button's top + dy.
    void placeBelowProfileButton(int dx, int dy);
    void paintEvent(QPaintEvent* event) override;

  private:
    TZnForm3* mainWindow_;
    window::SkinData skin_;
};

}  // namespace stormcrest
