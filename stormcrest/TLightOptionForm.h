#pragma once

#include "stormcrest/SkinnedForm.h"

namespace stormcrest {

class TZnForm3;

// The backlight options window. Created once at start-up and reused.
class TLightOptionForm : public SkinnedForm {
  public:
    explicit TLightOptionForm(TZnForm3* mainWindow)
        : SkinnedForm(mainWindow, QStringLiteral("LightOptionForm"),
                      QStringLiteral("lightoptskin.ini"), {519, 353}) {}
};

}  // namespace stormcrest
