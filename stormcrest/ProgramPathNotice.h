#pragma once

#include <QWidget>

#include "window/TextLookup.h"

namespace stormcrest {

// Tells the user that the chosen program's path is longer than a LAUNCH key holds.
class ProgramPathNotice {
  public:
    // Modal; returns when the user has read it.
    static void show(QWidget* parent, const window::TextLookup& texts);
};

}  // namespace stormcrest
