#pragma once

#include "stormcrest/SkinnedForm.h"

namespace stormcrest {

// The backlight options window. Created once at start-up and reused.
class TLightOptionForm : public SkinnedForm {
  public:
    explicit TLightOptionForm(QWidget* mainWindow)
        : SkinnedForm(mainWindow, QStringLiteral("LightOptionForm"),
                      QStringLiteral("lightoptskin.ini"), {519, 353}) {}
};

}  // namespace stormcrest
