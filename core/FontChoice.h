#pragma once

#include <cstdint>

#include "core/InterfaceFont.h"

namespace stormcrest::core {

// The interface font (and tooltip font) that a language identifier of key 0 selects.
class FontChoice {
  public:
    static InterfaceFont forLanguage(std::int32_t languageId);
};

}  // namespace stormcrest::core
