#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>

#include "window/SkinButton.h"

namespace stormcrest {

// The controls the small windows are built from, placed at their fixed client coordinates.
class DialogControls {
  public:
    // Transparent, white text in the interface font.
    static QLabel* messageLabel(QWidget* parent, const QRect& geometry, const QFont& font);
    // A skin button drawn with the window's "button" element.
    static window::SkinButton* button(QWidget* parent, const QString& name, const QRect& geometry);
    static void boldInterfaceFont(QWidget* control, const QFont& font);
    static void whiteText(QWidget* control);
};

}  // namespace stormcrest
