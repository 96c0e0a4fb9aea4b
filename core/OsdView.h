#pragma once

#include "core/OsdSign.h"

namespace stormcrest::core {

// The pop-up as the reaction drives it.
class OsdView {
  public:
    virtual ~OsdView() = default;

    virtual void show(OsdSign sign) = 0;
    virtual void hide() = 0;
};

}  // namespace stormcrest::core
