#pragma once

#include <optional>
#include <string_view>

#include "core/StoreChange.h"

namespace stormcrest::core {

// The words kept versions of the store file carry for what replaced them.
class StoreChangeWords {
  public:
    static std::string_view word(StoreChange change);
    static std::optional<StoreChange> named(std::string_view word);
};

}  // namespace stormcrest::core
