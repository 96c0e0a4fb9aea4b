#pragma once

#include "stormcrest/SkinnedForm.h"

namespace stormcrest {

class TZnForm3;

// The macro's repeat-mode choice. Created once at start-up and reused.
class TForm4Repeat : public SkinnedForm {
  public:
    explicit TForm4Repeat(TZnForm3* mainWindow)
        : SkinnedForm(mainWindow, QStringLiteral("Form4Repeat"), QStringLiteral("skin.ini"),
                      {409, 158}) {}
};

}  // namespace stormcrest
