#pragma once

#include <QMessageBox>
#include <QString>

#include "window/TextLookup.h"

namespace stormcrest {

// Tells the user that the desktop could not open a page or an address: a small box over the
// window that asked, which goes on working meanwhile. A window has one; a later failure
// replaces what it says.
class OpenFailureMessage : public QMessageBox {
  public:
    static constexpr int CaptionText = 31;
    static constexpr int MessageText = 54;

    // The window's box, made at its first failure, brought up saying what was not opened.
    static OpenFailureMessage* tell(QWidget* window, const window::TextLookup& texts,
                                    const QString& target);

  private:
    OpenFailureMessage(QWidget* window, const window::TextLookup& texts);

    const window::TextLookup& texts_;
};

}  // namespace stormcrest
