#pragma once

#include "stormcrest/SkinnedForm.h"

namespace stormcrest {

class TZnForm3;

// The macro editor window. Created once at start-up and reused.
class TForm2Macro : public SkinnedForm {
  public:
    explicit TForm2Macro(TZnForm3* mainWindow)
        : SkinnedForm(mainWindow, QStringLiteral("Form2Macro"), QStringLiteral("macrofunskin.ini"),
                      {499, 385}) {}
};

}  // namespace stormcrest
